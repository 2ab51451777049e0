#!/usr/bin/env bash
# Runs a command on an X server of its own: a fresh Xvfb without a window manager or any other
# client, on a display number that Xvfb picks itself, stopped when the command ends.
# Usage: with-fresh-xvfb.sh COMMAND [ARGS...]
set -euo pipefail

number_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
xvfb_pid=$!

cleanup()
{
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    rm -f "$number_file"
}
trap cleanup EXIT

# Xvfb writes its display number once it accepts connections.
for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start." >&2; exit 1; }
    sleep 0.1
done

[ -s "$number_file" ] || { echo "Xvfb did not report its display." >&2; exit 1; }

status=0
DISPLAY=":$(head -1 "$number_file")" "$@" || status=$?
exit "$status"

#!/usr/bin/env bash
# Runs a command on an X server of its own: a fresh Xvfb without a window manager or any other
# client, stopped when the command ends.
# Usage: with-fresh-xvfb.sh COMMAND [ARGS...]
#
# The display number is drawn from 100 to 999: a program without DISPLAY connects to :0, so a
# test server there would take in headless tests running beside it and end them when it stops.
set -euo pipefail

number_file="$(mktemp)"
xvfb_pid=""

cleanup()
{
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -f "$number_file"
}
trap cleanup EXIT

# Xvfb writes its display number once it accepts connections, and exits at once when another
# server holds that number.
for _ in $(seq 20); do
    display=$(( 100 + RANDOM % 900 ))
    [ -e "/tmp/.X$display-lock" ] && continue

    : >"$number_file"
    Xvfb ":$display" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
    xvfb_pid=$!

    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done

    [ -s "$number_file" ] && break
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
done

[ -n "$xvfb_pid" ] || { echo "Xvfb did not start." >&2; exit 1; }

status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"

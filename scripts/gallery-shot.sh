#!/usr/bin/env bash
# Shows the widget gallery on a virtual display and saves a screenshot of its window.
# Usage: scripts/gallery-shot.sh [output.png]   (default: build/gallery.png)
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-build/gallery.png}"
gallery=build/bin/zanthor-gallery
[ -x "$gallery" ] || ./scripts/build.sh zanthor-gallery

display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
gallery_pid=""

cleanup()
{
    [ -n "$gallery_pid" ] && kill "$gallery_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

export DISPLAY="$display"
for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

"$gallery" >/dev/null 2>&1 &
gallery_pid=$!

window=""
for _ in $(seq 100); do
    window="$(xdotool search --name "Zanthor-kyx widget gallery" 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
done

if [ -z "$window" ]; then
    echo "The gallery window did not appear." >&2
    exit 1
fi

sleep 1
import -window "$window" "$out"
echo "Saved $out"

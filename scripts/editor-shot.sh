#!/usr/bin/env bash
# Opens a built plug-in's window in zanthor-host on a virtual display (Xvfb) and saves a
# screenshot of it. Runs in a temporary HOME, so the zoom it sets and the folders the plug-in
# makes never touch your own.
# Usage: scripts/editor-shot.sh [--vst2] [--zoom 0..4] [--after MS] [output.png]
#        (default: the VST3 build, zoom 3 (1.0), 3000 ms, build/editor.png)
set -euo pipefail
cd "$(dirname "$0")/.."

plugin=build/plugin/ZanthorKyx_artefacts/Release/VST3/Zanthor-kyx.vst3
zoom=3
after=3000
out=build/editor.png

while [ $# -gt 0 ]; do
    case "$1" in
        --vst2)  plugin=build/plugin/ZanthorKyx_artefacts/Release/VST/libZanthor-kyx.so; shift ;;
        --zoom)  zoom="$2"; shift 2 ;;
        --after) after="$2"; shift 2 ;;
        *)       out="$1"; shift ;;
    esac
done

[ -x build/bin/zanthor-host ] && [ -e "$plugin" ] || ./scripts/build.sh zanthor-host ZanthorKyx_VST3 ZanthorKyx_VST

home="$(mktemp -d)"
mkdir -p "$home/.config/Orvalis/Zanthor-kyx"
cp resources/banks/*.ZanthorBank "$home/.config/Orvalis/Zanthor-kyx/"
out="$(realpath -m "$out")"

HOME="$home" XDG_CONFIG_HOME="$home/.config" tests/support/with-fresh-xvfb.sh \
    build/bin/zanthor-host --plugin "$plugin" --zoom "$zoom" --screenshot "$out" --after "$after"
status=$?
rm -rf "$home"
exit "$status"

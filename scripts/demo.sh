#!/usr/bin/env bash
# Installs what is missing, builds both deliverables and the render tool, and renders the demo
# phrase through the VST3 build to demo.wav.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh zanthor-render ZanthorKyx_VST3 ZanthorKyx_VST
./build/bin/zanthor-render --plugin build/plugin/ZanthorKyx_artefacts/Release/VST3/Zanthor-kyx.vst3 --out demo.wav
echo "The demo is in $(pwd)/demo.wav"

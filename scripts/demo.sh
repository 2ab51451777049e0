#!/usr/bin/env bash
# Installs what is missing, builds the render tool and renders the demo phrase to demo.wav.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh zanthor-render
./build/bin/zanthor-render --out demo.wav
echo "The demo is in $(pwd)/demo.wav"

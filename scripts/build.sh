#!/usr/bin/env bash
# Configures and builds build/ (Release, Ninja). Extra arguments are ninja targets.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
export CCACHE_SLOPPINESS=time_macros
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" -- "$@"

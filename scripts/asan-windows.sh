#!/usr/bin/env bash
# Both deliverables built with AddressSanitizer in build-asan/, hosted by the bare desktop host
# (itself built with it) on a fresh Xvfb: each editor closed with each of its overlays up, and the
# plug-in unloaded. Not part of scripts/test.sh: the sanitized build of the framework and both
# plug-ins takes longer than the rest of CI together. Leaks are not looked for here: the X and
# font libraries keep what they cache until the process ends.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
export CCACHE_SLOPPINESS=time_macros
[ -f build-asan/build.ninja ] || cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_SANITIZE=address
cmake --build build-asan -j "$(nproc)" --target zk_host_desktop_tests zanthor-host
ASAN_OPTIONS="detect_leaks=0" tests/support/with-fresh-xvfb.sh build-asan/bin/zk_host_desktop_tests

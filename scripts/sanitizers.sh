#!/usr/bin/env bash
# The ThreadSanitizer stress run and bounded libFuzzer runs of every loader. Each has its own build
# folder and builds only the targets it runs.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_SLOPPINESS=time_macros
jobs="$(nproc)"

# One thread renders blocks while another does the host's and the editor's work.
[ -f build-tsan/build.ninja ] || cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_SANITIZE=thread
cmake --build build-tsan -j "$jobs" --target zk_core_stress_tests
# Without address-space randomisation: ThreadSanitizer's fixed memory layout clashes with the
# large randomisation of recent kernels.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" setarch "$(uname -m)" -R build-tsan/bin/zk_core_stress_tests

# Every loader of outside data under libFuzzer, briefly: the seeds, inputs that once faulted among
# them, are replayed and new inputs tried for half a minute (scripts/fuzz.sh runs longer on demand).
./scripts/fuzz.sh 30 20000

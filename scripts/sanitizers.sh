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

# Bank file, program record, state chunk, Settings.xml, MIDI map and .fxp import: any bytes, no fault.
loaders=(bank_file program_record state_chunk settings_xml midi_map_xml fxp_program)
[ -f build-fuzz/build.ninja ] || cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZK_FUZZ=ON
cmake --build build-fuzz -j "$jobs" --target "${loaders[@]/#/zk_fuzz_}"

for loader in "${loaders[@]}"; do
    # New inputs go to the build folder; the seeds in the source tree are only read.
    mkdir -p "build-fuzz/corpus/$loader"
    log="build-fuzz/fuzz-$loader.log"

    if ! "build-fuzz/bin/zk_fuzz_$loader" -runs=20000 -max_total_time=15 -print_final_stats=1 \
            -artifact_prefix="build-fuzz/$loader-" "build-fuzz/corpus/$loader" "tests/fuzz/corpus/$loader" > "$log" 2>&1; then
        tail -n 40 "$log"
        echo "Fuzzing the $loader loader found a fault (input saved as build-fuzz/$loader-*)."
        exit 1
    fi

    echo "$loader: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') inputs, no fault"
done

#!/usr/bin/env bash
# Fuzzes every loader of outside data listed in tests/fuzz/targets.txt, all at once (one core
# each), under libFuzzer with the address and undefined-behaviour sanitizers, in build-fuzz/.
# Each starts from its seeds in tests/fuzz/corpus/<loader>/ (inputs that once faulted among them)
# and from the inputs kept by earlier runs in build-fuzz/corpus/<loader>/, where new ones go.
# An input that faults, or that takes longer than 10 seconds, is saved as
# build-fuzz/faults/<loader>-*; the script then ends non-zero.
# Usage: scripts/fuzz.sh [SECONDS per loader, default 300] [RUNS: at most this many inputs each]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
runs="${2:--1}"

./scripts/deps.sh
export CCACHE_SLOPPINESS=time_macros

loaders=()
declare -A dictionary
while read -r loader _ dict; do
    loaders+=("$loader")
    dictionary[$loader]="$dict"
done < <(grep -E '^[a-z]' tests/fuzz/targets.txt)

[ -f build-fuzz/build.ninja ] || cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZK_FUZZ=ON
cmake --build build-fuzz -j "$(nproc)" --target "${loaders[@]/#/zk_fuzz_}"
mkdir -p build-fuzz/faults

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' INT TERM

for loader in "${loaders[@]}"; do
    mkdir -p "build-fuzz/corpus/$loader"
    options=(-max_total_time="$seconds" -runs="$runs" -timeout=10 -print_final_stats=1
             -artifact_prefix="build-fuzz/faults/$loader-")
    [ -z "${dictionary[$loader]}" ] || options+=(-dict="tests/fuzz/${dictionary[$loader]}")

    # New inputs go to the first folder: the seeds in the source tree are only read.
    "build-fuzz/bin/zk_fuzz_$loader" "${options[@]}" "build-fuzz/corpus/$loader" "tests/fuzz/corpus/$loader" \
        > "build-fuzz/fuzz-$loader.log" 2>&1 &
    pids+=($!)
done

figure() { grep -m1 -o "stat::$1: *[0-9]*" "$2" | grep -o '[0-9]*$' || echo "?"; }

faults=0
for i in "${!loaders[@]}"; do
    loader="${loaders[$i]}"
    log="build-fuzz/fuzz-$loader.log"

    if wait "${pids[$i]}"; then
        echo "$loader: $(figure number_of_executed_units "$log") inputs ($(figure average_exec_per_sec "$log") a second), no fault"
    else
        tail -n 40 "$log"
        echo "Fuzzing the $loader loader found a fault: $(grep -o 'written to .*' "$log" | cut -d' ' -f3- || echo "see $log")"
        faults=$((faults + 1))
    fi
done

[ "$faults" -eq 0 ] || { echo "$faults loader(s) faulted."; exit 1; }

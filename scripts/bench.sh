#!/usr/bin/env bash
# Speed of the engine, for a person to run (CI never does): builds the VST2-compatible plug-in and
# zk-bench, then times fixed workloads through it on one pinned core. When Debian's amsynth is
# installed its VST2 library runs the same workloads in the same invocation, interleaved, and
# the cost ratios are printed, as are the time and memory each further instance takes. Further
# VST2 libraries given as arguments (say, a build of an earlier commit) join the comparison.
#
#     scripts/bench.sh [--seconds S] [--rounds N] [LIBRARY...]
#     BENCH_CORE=3 scripts/bench.sh         pins to core 3 (default: the last core)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh ZanthorKyx_VST zk-bench > /dev/null

options=()
libraries=(build/plugin/ZanthorKyx_artefacts/Release/VST/libZanthor-kyx.so)
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds|--rounds) options+=("$1" "$2"); shift 2 ;;
        *) libraries+=("$1"); shift ;;
    esac
done

peer=/usr/lib/vst/amsynth_vst.so
if [ -f "$peer" ]; then
    libraries+=("$peer")
else
    echo "amsynth is not installed (apt-get install amsynth): Zanthor-kyx runs alone."
fi

core="${BENCH_CORE:-$(( $(nproc) - 1 ))}"
echo "Pinned to core $core."
taskset -c "$core" build/bin/zk-bench "${options[@]}" "${libraries[@]}"

#!/usr/bin/env bash
# What an open plug-in window costs: zanthor-host's own CPU use (zanthor-host --cpu-report) with
# the window at rest and while a 16-note chord plays, for each build and window size, on a
# virtual display (Xvfb) in a temporary HOME. The runs alternate between the cases, round after
# round, each pinned to one core; the figures are the median of the rounds. The host's own cost is
# measured the same way with the editor closed (zanthor-host --no-editor); what the open window
# costs beyond it is the difference of the two totals.
# Usage: scripts/window-cpu.sh [--seconds S] [--rounds N] [--core C] [--sizes "2 4"] [--plugins DIR]...
#        (default: 10 seconds, 3 rounds, core 2, sizes 2 (0.9) and 4 (1.1), the plug-ins in build/)
# Each --plugins DIR names a folder holding Zanthor-kyx.vst3 and libZanthor-kyx.so (a build of an
# earlier commit, say); several are measured side by side.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=10
rounds=3
core=2
sizes="2 4"
folders=()

while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --rounds)  rounds="$2"; shift 2 ;;
        --core)    core="$2"; shift 2 ;;
        --sizes)   sizes="$2"; shift 2 ;;
        --plugins) folders+=("$(realpath "$2")"); shift 2 ;;
        *) echo "usage: $0 [--seconds S] [--rounds N] [--core C] [--sizes \"2 4\"] [--plugins DIR]..." >&2; exit 2 ;;
    esac
done

if [ ${#folders[@]} -eq 0 ]; then
    [ -x build/bin/zanthor-host ] && [ -e build/plugin/ZanthorKyx_artefacts/Release/VST/libZanthor-kyx.so ] \
        || ./scripts/build.sh zanthor-host ZanthorKyx_VST3 ZanthorKyx_VST
    folders=("$(realpath build/plugin/ZanthorKyx_artefacts/Release/VST3/..)")
    vst3_of() { echo "$1/VST3/Zanthor-kyx.vst3"; }
    vst2_of() { echo "$1/VST/libZanthor-kyx.so"; }
else
    [ -x build/bin/zanthor-host ] || ./scripts/build.sh zanthor-host
    vst3_of() { echo "$1/Zanthor-kyx.vst3"; }
    vst2_of() { echo "$1/libZanthor-kyx.so"; }
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.config/Orvalis/Zanthor-kyx"
cp resources/banks/*.ZanthorBank "$work/home/.config/Orvalis/Zanthor-kyx/"

# A standard MIDI file (format 0, 480 ticks per quarter note, 120 BPM): sixteen notes from
# C3 to B6 struck together and held for a minute.
chord="$work/chord16.mid"
{
    notes="30 34 37 3b 3c 40 43 47 48 4c 4f 53 54 58 5b 5f"
    body=""
    for n in $notes; do body="$body\\x00\\x90\\x$n\\x64"; done
    body="$body\\x83\\xc2\\x00\\x80\\x30\\x00"   # 57600 ticks later, the first note-off
    for n in ${notes#30 }; do body="$body\\x00\\x80\\x$n\\x00"; done
    body="$body\\x00\\xff\\x2f\\x00"
    length=$(printf "$body" | wc -c)
    printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0'
    printf 'MTrk'
    printf "\\x$(printf %02x $((length >> 24 & 255)))\\x$(printf %02x $((length >> 16 & 255)))"
    printf "\\x$(printf %02x $((length >> 8 & 255)))\\x$(printf %02x $((length & 255)))"
    printf "$body"
} > "$chord"

run() {   # build size midi...
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" tests/support/with-fresh-xvfb.sh taskset -c "$core" \
        build/bin/zanthor-host --plugin "$1" --zoom "$2" --cpu-report "$seconds" "${@:3}" \
        | sed -n 's/^cpu: \([0-9.]*\) %.*audio thread \([0-9.]*\) %, the rest \([0-9.]*\) %.*/\1 \2 \3/p' \
        || echo "a run failed: $*" >&2   # it leaves no figure; the median takes the rounds that ran
}

declare -A results
for round in $(seq "$rounds"); do
    for folder in "${folders[@]}"; do
        for build in vst3 vst2; do
            for size in none $sizes; do
                for load in rest chord; do
                    args=()
                    [ "$load" = chord ] && args=(--midi "$chord")
                    [ "$size" = none ] && args+=(--no-editor)
                    results[$folder/$build/$size/$load]+="$(run "$("${build}_of" "$folder")" "${size/none/2}" "${args[@]}");"
                done
            done
        done
    done
done

median() { tr ';' '\n' | sed '/^$/d' | awk -v c="$1" '{print $c}' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

echo "% of a core, median of $rounds rounds of $seconds s; window = all but the audio thread;"
echo "size none = the editor closed (the host's own); editor = the total beyond the host's own"
for folder in "${folders[@]}"; do
    echo "$folder"
    printf "  %-5s %-5s %-6s %8s %8s %8s %8s\n" build size load total audio window editor
    for build in vst3 vst2; do
        for size in none $sizes; do
            for load in rest chord; do
                r="${results[$folder/$build/$size/$load]}"
                total="$(echo "$r" | median 1)"
                own="$(echo "${results[$folder/$build/none/$load]}" | median 1)"
                printf "  %-5s %-5s %-6s %8s %8s %8s %8s\n" "$build" "$size" "$load" \
                    "$total" "$(echo "$r" | median 2)" "$(echo "$r" | median 3)" \
                    "$(awk -v a="$total" -v b="$own" 'BEGIN { if (a == "" || b == "") print "-"; else printf "%.2f", a - b }')"
            done
        done
    done
done

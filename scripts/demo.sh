#!/usr/bin/env bash
# Installs what is missing, builds both deliverables and the render tool, renders the demo
# phrase through the VST3 build to demo.wav, and then through three factory programs (a pad,
# a bass and a lead) to demo-pad.wav, demo-bass.wav and demo-lead.wav.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh zanthor-render ZanthorKyx_VST3 ZanthorKyx_VST
./build/bin/zanthor-render --plugin build/plugin/ZanthorKyx_artefacts/Release/VST3/Zanthor-kyx.vst3 --out demo.wav
echo "The demo is in $(pwd)/demo.wav"

# The slot of a program in a factory bank: its place among the program lines of the bank's
# source (lines that are not comments, blank or style definitions).
program_slot() {
    awk -v name="$2" '
        { sub(/#.*/, "") }
        /^[ \t]*$/ || /^[ \t]*@/ { next }
        { split($0, parts, ":"); gsub(/^[ \t]+|[ \t]+$/, "", parts[1]) }
        parts[1] == name { print n; found = 1; exit }
        { n++ }
        END { if (!found) exit 1 }' "resources/banks/$1"
}

# The phrase plays chords, bass and lead at once, so every program gets sixteen voices.
render_factory() {
    local out="$1" source="$2" bank="$3" name="$4" slot
    slot=$(program_slot "$source" "$name") || { echo "No program '$name' in $source" >&2; exit 1; }
    ./build/bin/zanthor-render --bank "resources/banks/$bank" --program "$slot" --param maxvoices=16 --out "$out"
    echo "$name ($bank, program $slot) is in $(pwd)/$out"
}

render_factory demo-pad.wav  pads.txt   Kelvari-Pads.ZanthorBank   "Analog Pad"
render_factory demo-bass.wav basses.txt Kelvari-Basses.ZanthorBank "Funk Bass"
render_factory demo-lead.wav leads.txt  Kelvari-Leads.ZanthorBank  "Saw Poly Lead"

#!/usr/bin/env bash
# Runs one scenario of the DAW test in Ardour, headless: Ardour's own scanner checks the
# deliverable, then the scenario's Lua scripts run one after another in Ardour's session tool,
# each in a process of its own, the way a user closes and reopens a session.
# Usage: run-in-ardour.sh FORMAT DELIVERABLE SCENARIO WORK_DIR
#   FORMAT       VST3 or VST2
#   DELIVERABLE  the VST3 bundle or the VST2-compatible library
#   SCENARIO     the scripts SCENARIO-*.lua of this folder, run in the order of their names
#   WORK_DIR     emptied, then holds the session, the logs and a HOME of its own
# Each script writes its checks into a result file that ends with "done". Ardour's session tool
# sometimes crashes while it shuts down; what the script wrote decides, and a script that died
# before writing runs once more. Exits 77 (skipped) when Ardour is not installed.
set -euo pipefail

format="$1" deliverable="$2" scenario="$3" work="$4"
here="$(cd "$(dirname "$0")" && pwd)"
ardour_libs=/usr/lib/ardour7

if ! command -v ardour7-lua >/dev/null; then
    echo "Ardour 7 (ardour7-lua) is not installed: skipped."
    exit 77
fi

rm -rf "$work"
mkdir -p "$work/home/.config/ardour7"
work="$(cd "$work" && pwd)"
# Ardour keys its scan cache by the path it finds a plug-in at: scan the same plain path.
deliverable="$(realpath "$deliverable")"
plugin_dir="$(dirname "$deliverable")"

# Only the folder of the deliverable under test is searched, and the dummy backend is offered.
cat >"$work/home/.config/ardour7/config" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="use-vst3" value="1"/>
    <Option name="use-lxvst" value="1"/>
    <Option name="plugin-path-vst3" value="$plugin_dir"/>
    <Option name="plugin-path-lxvst" value="$plugin_dir"/>
  </Config>
</Ardour>
EOF

export HOME="$work/home" ZK_DAW_FORMAT="$format" ZK_DAW_OUT="$work" ZK_DAW_SCRIPTS="$here"
unset XDG_CONFIG_HOME XDG_CACHE_HOME

scanner="$ardour_libs/ardour-vst3-scanner"
[ "$format" = VST2 ] && scanner="$ardour_libs/ardour-vst-scanner"
if ! LD_LIBRARY_PATH="$ardour_libs" "$scanner" -v -f "$deliverable" >"$work/scan.log" 2>&1; then
    echo "FAIL scan: Ardour's scanner refused $deliverable:"
    tail -n 20 "$work/scan.log"
    exit 1
fi
echo "ok scan $(basename "$deliverable")"

status=0
for script in "$here/$scenario"-*.lua; do
    step="$(basename "$script" .lua)"
    for attempt in 1 2; do
        export ZK_DAW_RESULT="$work/$step.result"
        rm -f "$ZK_DAW_RESULT"
        exit_code=0
        timeout 300 ardour7-lua "$script" </dev/null >"$work/$step.log" 2>&1 || exit_code=$?
        if grep -qx done "$ZK_DAW_RESULT" 2>/dev/null; then
            break
        fi
        echo "$step: Ardour ended (exit $exit_code) before writing its results; the end of its log:"
        tail -n 5 "$work/$step.log"
        if [ "$attempt" = 1 ]; then
            echo "$step: once more"
            [[ "$step" == *create ]] && rm -rf "$work/session"
        else
            echo "FAIL $step: no results"
            exit 1
        fi
    done
    grep -v -x done "$ZK_DAW_RESULT" | sed "s/^/$step: /"
    grep -q '^FAIL' "$ZK_DAW_RESULT" && status=1
done
exit "$status"

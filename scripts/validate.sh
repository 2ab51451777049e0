#!/usr/bin/env bash
# The two outside validators on the built deliverables: Steinberg's VST3 validator (extended
# tests) on the VST3 bundle, and pluginval at its highest strictness on both builds, once in
# order and once in a shuffled order. Each run gets a fresh HOME, so that no data folder,
# settings or scan cache of an earlier run is seen, and the GUI tests run on a bare X server of
# their own.
# The tools are taken from VST3_VALIDATOR / PLUGINVAL, or found on PATH; a missing one is
# reported in one line and skipped. Ends non-zero when any run fails.
set -euo pipefail
cd "$(dirname "$0")/.."

artefacts=build/plugin/ZanthorKyx_artefacts/Release
vst3="$artefacts/VST3/Zanthor-kyx.vst3"
vst2="$artefacts/VST/libZanthor-kyx.so"
log_dir=build/validate

validator="${VST3_VALIDATOR:-$(command -v vst3-validator || true)}"
pluginval="${PLUGINVAL:-$(command -v pluginval || true)}"

if [ -z "$validator" ] && [ -z "$pluginval" ]; then
    echo "validate: neither vst3-validator nor pluginval found (set VST3_VALIDATOR / PLUGINVAL); skipped."
    exit 0
fi

for deliverable in "$vst3" "$vst2"; do
    [ -e "$deliverable" ] || { echo "validate: $deliverable is missing; run ./scripts/build.sh first." >&2; exit 1; }
done

mkdir -p "$log_dir"
failed=()

# run NAME COMMAND...: runs one check with a fresh HOME, its output kept in build/validate/NAME.log.
run()
{
    local name="$1"
    shift
    local home
    home="$(mktemp -d)"
    local start=$SECONDS status=0
    HOME="$home" "$@" >"$log_dir/$name.log" 2>&1 || status=$?
    rm -rf "$home"

    if [ "$status" -eq 0 ]; then
        echo "validate: $name passed ($((SECONDS - start)) s)"
    else
        echo "validate: $name FAILED (exit $status); the end of $log_dir/$name.log:"
        tail -n 30 "$log_dir/$name.log"
        failed+=("$name")
    fi
}

if [ -n "$validator" ]; then
    run vst3-validator "$validator" -e "$vst3"
else
    echo "validate: vst3-validator not found (set VST3_VALIDATOR); skipped."
fi

if [ -n "$pluginval" ]; then
    # pluginval's own editor test crashes without any display: its GUI tests always get an X
    # server of their own, without a window manager, as on a CI machine.
    on_bare_x=(xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp")
    for deliverable in "$vst3" "$vst2"; do
        kind=vst3
        [ "$deliverable" = "$vst2" ] && kind=vst2
        run "pluginval-$kind" "${on_bare_x[@]}" "$pluginval" --strictness-level 10 --validate "$deliverable"
    done
    # A shuffled order too, a new one every run; its log names the seed ("Random seed: 0x...")
    # that repeats it with --random-seed.
    shuffled=(--randomise)
    run pluginval-vst3-randomised "${on_bare_x[@]}" "$pluginval" --strictness-level 10 "${shuffled[@]}" --validate "$vst3"
    run pluginval-vst2-randomised "${on_bare_x[@]}" "$pluginval" --strictness-level 10 "${shuffled[@]}" --validate "$vst2"
else
    echo "validate: pluginval not found (set PLUGINVAL); skipped."
fi

if [ ${#failed[@]} -gt 0 ]; then
    echo "validate: failed: ${failed[*]}" >&2
    exit 1
fi
echo "validate: all passed."

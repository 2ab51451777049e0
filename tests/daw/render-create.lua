-- A new session: the plug-in on a MIDI track plays the phrase, rendered offline; then saved.
local here = os.getenv("ZK_DAW_SCRIPTS")
dofile(here .. "/host.lua")
dofile(here .. "/phrase.lua")

start_engine()
run_checks(function()
  assert(create_session(SESSION_DIR, SESSION_NAME, RATE), "cannot create the session")
  local feed = new_midi_track("Feed", false)
  local synth = new_midi_track("Synth", true)
  local inst = instrument_of(synth)
  write_phrase(record_take(feed, synth))
  let_playlist_settle()

  -- The first render starts from the plug-in's defaults; the second from where the first left
  -- it, as a render after reloading does.
  render(synth, PHRASE_SECONDS, "first")
  local sound = render(synth, PHRASE_SECONDS, "second")
  local level = peak(sound)
  check("audible", level > 0.01 and level < 1.0, string.format("peak %.4f", level))

  local values, names = host_values(inst)
  check("controller", math.abs(values[LFO_RATE] - MOD_WHEEL / 127) < 1e-3,
    string.format("%s %.4f after CC 1 = %d", names[LFO_RATE], values[LFO_RATE], MOD_WHEEL))

  local region = synth:playlist():top_region_at(Temporal.timepos_t(RATE)):to_midiregion()
  set_bend(region, false)
  let_playlist_settle()
  local unbent = render(synth, PHRASE_SECONDS, "unbent")
  local change = largest_difference(sound, unbent)
  check("pitch bend", change > 0.05 * level, string.format("largest change without it %.4f", change))
  set_bend(region, true)

  write_samples(sound, OUT .. "/saved.samples")
  local f = assert(io.open(OUT .. "/saved.values", "w"))
  f:write(table.concat(values, " "), "\n")
  f:close()
  assert(Session:save_state("", false, false, false, false, false) == 0, "cannot save the session")
end)

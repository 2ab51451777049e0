-- The saved session again: the plug-in must come back with the values it was saved with and
-- play the phrase as it did before the save.
local here = os.getenv("ZK_DAW_SCRIPTS")
dofile(here .. "/host.lua")
dofile(here .. "/phrase.lua")

start_engine()
run_checks(function()
  assert(load_session(SESSION_DIR, SESSION_NAME), "cannot load the session")
  local synth = find_track("Synth")
  local inst = instrument_of(synth)
  let_playlist_settle()

  local saved = {}
  for word in assert(io.open(OUT .. "/saved.values")):read("l"):gmatch("%S+") do saved[#saved + 1] = tonumber(word) end
  local values, names = host_values(inst)
  local differences = value_differences(saved, values, names)
  check("values", differences == "", differences)

  local sound = render(synth, PHRASE_SECONDS, "reloaded")
  write_samples(sound, OUT .. "/reloaded.samples")
  -- Two renders of one state differ by about a thousandth of the peak (the engine's free-running
  -- parts); a wrong setting anywhere in the sound moves it by far more.
  local before = read_samples(OUT .. "/saved.samples")
  local change = largest_difference(before, sound)
  check("same sound", change <= 0.01 * peak(before), string.format("largest difference %.6f, peak %.4f", change, peak(sound)))
end)

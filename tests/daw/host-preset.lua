-- A host preset, then a later change, saved and reopened: the session must come back with the
-- sound it was saved with, not with the preset the host remembers.

FREQUENCY = 19                 -- its place among the plug-in's parameters (1-based)

-- Loads a factory program the way the host's preset menu does.
local function choose(plugin, label)
  local record = plugin:preset_by_label(label)
  assert(record and record.valid, "the host lists no preset " .. label)
  assert(plugin:load_preset(record), "the host could not load " .. label)
  sleep(0.5)
  return record
end

-- change: "knob" moves Frequency after "Big Bass"; "next program" chooses "Acid Line" after it.
function create_with_preset(change)
  assert(create_session(SESSION_DIR, SESSION_NAME, RATE), "cannot create the session")
  local inst, plugin = instrument_of(new_midi_track("Synth", true))
  local bigBass = choose(plugin, "Big Bass")
  if change == "knob" then
    ARDOUR.LuaAPI.set_processor_param(inst, FREQUENCY - 1, 0.5)
    sleep(0.5)
  else
    choose(plugin, "Acid Line")
  end
  local values = host_values(inst)
  check("change kept", same_step(change == "knob" and 0.5 or 14 / 127, values[FREQUENCY]),
    string.format("Frequency %.4f before the save", values[FREQUENCY]))
  local f = assert(io.open(OUT .. "/saved.values", "w"))
  f:write(table.concat(values, " "), "\n", bigBass.uri, "\n")
  f:close()
  assert(Session:save_state("", false, false, false, false, false) == 0, "cannot save the session")
end

-- remembered: "as saved", or "first preset": the saved file says the host last chose "Big Bass"
-- although the plug-in's state holds "Acid Line", as a program step in the plug-in's window
-- leaves it when the host does not hear of it.
function reload_and_compare(remembered)
  local f = assert(io.open(OUT .. "/saved.values"))
  local saved = {}
  for word in f:read("l"):gmatch("%S+") do saved[#saved + 1] = tonumber(word) end
  local bigBassUri = f:read("l")
  f:close()

  if remembered == "first preset" then
    local path = SESSION_DIR .. "/" .. SESSION_NAME .. ".ardour"
    local text = assert(io.open(path)):read("a")
    local edited, n = text:gsub('last%-preset%-uri="[^"]*"', 'last-preset-uri="' .. bigBassUri .. '"')
    edited = edited:gsub('last%-preset%-label="[^"]*"', 'last-preset-label="Big Bass"')
    assert(n == 1, "the saved session names no remembered preset")
    local out = assert(io.open(path, "w"))
    out:write(edited)
    out:close()
  end

  assert(load_session(SESSION_DIR, SESSION_NAME), "cannot load the session")
  local inst = instrument_of(find_track("Synth"))
  -- The host applies what the plug-in reports after its first blocks: give them time to run.
  sleep(1.5)
  local values, names = host_values(inst)
  local differences = value_differences(saved, values, names)
  check("saved sound", differences == "", differences)
end

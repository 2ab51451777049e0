-- A host preset, then a later change, saved and reopened: the session must come back with the
-- sound it was saved with, not with the preset the host remembers.

FREQUENCY = 19                 -- its place among the plug-in's parameters (1-based)

-- What tells each program apart from the other and from the bank's first one, which the plug-in
-- starts with: parameter place (1-based) and value.
local SOUNDS = {
  ["Big Bass"] = { [1] = 96 / 127, [8] = 14 / 127, [9] = 2 / 4, [16] = 46 / 127, [19] = 22 / 127, [20] = 40 / 127 },
  ["Acid Line"] = { [1] = 92 / 127, [7] = 0, [19] = 14 / 127, [20] = 106 / 127, [27] = 1, [35] = 1 },
}

-- The host's values once they hold `want` (place -> value), or after a few seconds, with the
-- places that never did as "Name want->got" words: the host learns the plug-in's values from the
-- blocks that follow a change, which a loaded machine runs late.
local function values_holding(inst, want)
  local values, names, wrong
  for _ = 1, 50 do
    values, names = host_values(inst)
    local words = {}
    for place, value in pairs(want) do
      if not same_step(value, values[place]) then
        words[#words + 1] = string.format("%s %.4f->%.4f", names[place], value, values[place])
      end
    end
    wrong = table.concat(words, " ")
    if wrong == "" then break end
    sleep(0.1)
  end
  return values, wrong
end

-- Loads a factory program the way the host's preset menu does; the host must then hold its sound.
local function choose(inst, plugin, label)
  local record = plugin:preset_by_label(label)
  assert(record and record.valid, "the host lists no preset " .. label)
  assert(plugin:load_preset(record), "the host could not load " .. label)
  local _, wrong = values_holding(inst, SOUNDS[label])
  check("preset " .. label, wrong == "", wrong)
  return record
end

-- change: "knob" moves Frequency after "Big Bass"; "next program" chooses "Acid Line" after it.
function create_with_preset(change)
  assert(create_session(SESSION_DIR, SESSION_NAME, RATE), "cannot create the session")
  local inst, plugin = instrument_of(new_midi_track("Synth", true))
  local bigBass = choose(inst, plugin, "Big Bass")
  local want
  if change == "knob" then
    ARDOUR.LuaAPI.set_processor_param(inst, FREQUENCY - 1, 0.5)
    want = {}
    for place, value in pairs(SOUNDS["Big Bass"]) do want[place] = value end
    want[FREQUENCY] = 0.5
  else
    choose(inst, plugin, "Acid Line")
    want = SOUNDS["Acid Line"]
  end
  local values, wrong = values_holding(inst, want)
  check("change kept", wrong == "", wrong)
  local f = assert(io.open(OUT .. "/saved.values", "w"))
  f:write(table.concat(values, " "), "\n", bigBass.uri, "\n")
  f:close()
  assert(Session:save_state("", false, false, false, false, false) == 0, "cannot save the session")
  -- A preset the host loaded itself shows as edited only once the user changed something.
  local file = assert(io.open(SESSION_DIR .. "/" .. SESSION_NAME .. ".ardour"))
  local edited = file:read("a"):match('parameter%-changed%-since%-last%-preset="(%d)"')
  file:close()
  local want_edited = change == "knob" and "1" or "0"
  check("preset edited mark", edited == want_edited, string.format("%s, want %s", tostring(edited), want_edited))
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

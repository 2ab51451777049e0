-- The MIDI region the render runs play: notes, the controller that the plug-in's MIDI map gives
-- to LFO Rate (CC 1), and a pitch bend up and back.

PHRASE_SECONDS = 3.5           -- the region, then the release
LFO_RATE = 22                  -- its place among the plug-in's parameters (1-based)
MOD_WHEEL = 96                 -- the controller's value, sent before the first note

local NOTES = {                -- { start beat, beats, key, velocity } at the session's 120 bpm
  { 0.25, 1.0, 57, 100 },
  { 0.5, 1.0, 64, 90 },
  { 2.0, 1.5, 60, 110 },
}
local BEND = { { 0, 8192 }, { 1.0, 12000 }, { 2.5, 8192 } }   -- { seconds, 14-bit value }

-- Ardour has no call that makes an empty MIDI region, so a take is recorded first: a note sent
-- from another track into the synth track's input while it records. Its contents are replaced.
function record_take(feed, synth)
  assert(feed:output():nth(0):connect(synth:input():nth(0):name()) == 0, "cannot connect the feed")
  synth:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
  sleep(0.2)
  Session:maybe_enable_record(false)
  Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  local parser = ARDOUR.RawMidiParser()
  for _, byte in ipairs({ 0x90, 60, 100, 0x80, 60, 0 }) do
    if parser:process_byte(byte) then
      feed:to_midi_track():write_immediate_event(Evoral.EventType.MIDI_EVENT, parser:buffer_size(), parser:midi_buffer())
    end
    sleep(0.05)
  end
  sleep(0.1)
  Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  local waited = 0
  while Session:transport_rolling() or synth:playlist():n_regions() == 0 do
    assert(waited < 10, "the take made no region")
    sleep(0.05)
    waited = waited + 0.05
  end
  synth:rec_enable_control():set_value(0, PBD.GroupControlDisposition.NoGroup)
  Session:disable_record(false, false)
  for region in synth:playlist():region_list():iter() do return region:to_midiregion() end
end

local function beats(x)
  local whole = math.floor(x)
  return Temporal.Beats(whole, math.floor((x - whole) * 1920 + 0.5))
end

function set_bend(region, on)
  local list = region:control(Evoral.Parameter(ARDOUR.AutomationType.MidiPitchBenderAutomation, 0, 0), true):list()
  list:clear_list()
  if on then
    for _, point in ipairs(BEND) do list:add(Temporal.timepos_t(math.floor(point[1] * RATE)), point[2], false, true) end
  end
end

function write_phrase(region)
  assert(region:position():samples() == 0, "the take does not start the session")
  region:set_length(Temporal.timecnt_t(math.floor(3 * RATE)))
  local model = region:midi_source(0):model()
  local notes = model:new_note_diff_command("phrase")
  for note in ARDOUR.LuaAPI.note_list(model):iter() do notes:remove(note) end
  for _, n in ipairs(NOTES) do notes:add(ARDOUR.LuaAPI.new_noteptr(0, beats(n[1]), beats(n[2]), n[3], n[4])) end
  model:apply_command(Session, notes)
  local wheel = region:control(Evoral.Parameter(ARDOUR.AutomationType.MidiCCAutomation, 0, 1), true):list()
  wheel:add(Temporal.timepos_t(0), MOD_WHEEL, false, true)
  set_bend(region, true)
end

-- The playlist prepares a changed region's events in the background; a render started at once
-- would play the region as it was.
function let_playlist_settle() sleep(1.0) end

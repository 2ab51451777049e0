-- What every run in the DAW shares: its engine, the plug-in under test, the results it writes
-- and the parameter and sample reading that the checks rest on.
--
-- Environment (set by run-in-ardour.sh): ZK_DAW_FORMAT (VST3 or VST2), ZK_DAW_OUT (this run's
-- folder), ZK_DAW_RESULT (the file the run writes its checks into).

FORMAT = os.getenv("ZK_DAW_FORMAT")
OUT = os.getenv("ZK_DAW_OUT")
RATE = 48000
SESSION_DIR = OUT .. "/session"
SESSION_NAME = "daw-test"

local results = {}

-- check(name, passed, detail): one line of the result file.
function check(name, passed, detail)
  results[#results + 1] = string.format("%s %s %s", passed and "ok" or "FAIL", name, detail or "")
end

-- Runs the script's body and writes what it found. The file ends with "done" only when the body
-- ran to its end or failed in the script itself: the driver tells that from a crash of the tool.
function run_checks(body)
  local ok, err = pcall(body)
  if not ok then check("script", false, tostring(err)) end
  local f = assert(io.open(os.getenv("ZK_DAW_RESULT"), "w"))
  for _, line in ipairs(results) do f:write(line, "\n") end
  f:write("done\n")
  f:close()
end

function sleep(seconds) ARDOUR.LuaAPI.usleep(math.floor(seconds * 1000000)) end

-- Ardour's engine without a sound card: its dummy backend, hidden in release builds.
function start_engine()
  ARDOUR.config():set_hide_dummy_backend(false)
  local backend = AudioEngine:set_backend("None (Dummy)", "", "")
  assert(backend, "no dummy backend")
  backend:set_device_name("Silence")
  backend:set_sample_rate(RATE)
  backend:set_buffer_size(1024)
  assert(AudioEngine:start(false) == 0, "the engine did not start")
end

function plugin_type()
  return FORMAT == "VST3" and ARDOUR.PluginType.VST3 or ARDOUR.PluginType.LXVST
end

-- A MIDI track with the plug-in as its instrument, or with MIDI out only when `instrument` is false.
function new_midi_track(name, instrument)
  local info = ARDOUR.PluginInfo()
  local audio_out = ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2)
  if instrument then
    info = ARDOUR.LuaAPI.new_plugin_info("Zanthor-kyx", plugin_type())
    assert(not info:isnil(), "Ardour does not list the " .. FORMAT .. " build")
  else
    audio_out = ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1)
  end
  local list = Session:new_midi_track(ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1), audio_out, true, info, nil, nil,
    1, name, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, false, false)
  for track in list:iter() do return track end
  error("no track made")
end

function instrument_of(track)
  local inst = track:the_instrument()
  assert(not inst:isnil(), "the track has no instrument")
  return inst, inst:to_insert():plugin(0)
end

function find_track(name)
  local route = Session:route_by_name(name)
  assert(not route:isnil(), "no track " .. name)
  return route:to_track()
end

-- The plug-in's own parameters as the host holds them, in the plug-in's order.
function host_values(inst)
  local plugin = inst:to_insert():plugin(0)
  local values, names = {}, {}
  local k = 0
  for i = 0, plugin:parameter_count() - 1 do
    local pid, ok = plugin:nth_parameter(i, true)
    if ok and plugin:parameter_is_input(pid) and plugin:parameter_is_control(pid) then
      values[#values + 1] = ARDOUR.LuaAPI.get_processor_param(inst, k, true)
      names[#names + 1] = plugin:parameter_label(pid)
      k = k + 1
    end
  end
  return values, names
end

-- Whether a value the host holds and one it read back mean the same step: the plug-in steps
-- every parameter in at most 127 steps and reports a value as the lower edge of its step.
function same_step(want, got)
  local below = want - got
  return below > -1e-6 and below < 1 / 127 - 1e-6
end

-- The differences between two sets of parameter values, as "Name want->got" words; empty when equal.
function value_differences(want, got, names)
  local words = {}
  for i = 1, math.max(#want, #got) do
    if want[i] == nil or got[i] == nil or not same_step(want[i], got[i]) then
      words[#words + 1] = string.format("%s %s->%s", names[i] or i, tostring(want[i]), tostring(got[i]))
    end
  end
  return table.concat(words, " ")
end

-- Renders the track from the session start through its plug-in, offline, and returns the samples
-- as two arrays (left, right).
function render(track, seconds, name)
  local region = track:bounce_range(0, math.floor(seconds * RATE), ARDOUR.InterThreadInfo(), track:main_outs(), false, name)
  assert(not region:isnil(), "the bounce made no region")
  local readable = region:to_audioregion():to_readable()
  local length = readable:readable_length()
  local block = 8192
  local mem = ARDOUR.DSP.DspShm(block)
  local channels = {}
  for c = 0, 1 do
    local samples = {}
    local pos = 0
    while pos < length do
      local n = readable:read(mem:to_float(0), pos, math.min(block, length - pos), c)
      assert(n > 0, "the rendered region cannot be read")
      local a = mem:to_float(0):array()
      for i = 1, n do samples[pos + i] = a[i] end
      pos = pos + n
    end
    channels[c + 1] = samples
  end
  return channels
end

function peak(channels)
  local p = 0
  for _, samples in ipairs(channels) do
    for i = 1, #samples do p = math.max(p, math.abs(samples[i])) end
  end
  return p
end

function largest_difference(a, b)
  local d = 0
  for c = 1, 2 do
    if #a[c] ~= #b[c] then return math.huge end
    for i = 1, #a[c] do d = math.max(d, math.abs(a[c][i] - b[c][i])) end
  end
  return d
end

function write_samples(channels, path)
  local f = assert(io.open(path, "wb"))
  f:write(string.pack("<i4", #channels[1]))
  for c = 1, 2 do
    local samples = channels[c]
    for i = 1, #samples, 1024 do
      f:write(string.pack("<" .. string.rep("f", math.min(1024, #samples - i + 1)), table.unpack(samples, i, math.min(i + 1023, #samples))))
    end
  end
  f:close()
end

function read_samples(path)
  local f = assert(io.open(path, "rb"), "no samples at " .. path)
  local n = string.unpack("<i4", f:read(4))
  local channels = {}
  for c = 1, 2 do
    local data = f:read(4 * n)
    local samples = {}
    for i = 1, n do samples[i] = string.unpack("<f", data, 4 * i - 3) end
    channels[c] = samples
  end
  f:close()
  return channels
end

-- "Big Bass" from the host's preset menu, then Frequency moved; saved.
local here = os.getenv("ZK_DAW_SCRIPTS")
dofile(here .. "/host.lua")
dofile(here .. "/host-preset.lua")
start_engine()
run_checks(function() create_with_preset("knob") end)

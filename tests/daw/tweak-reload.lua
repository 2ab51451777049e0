-- The session of tweak-create.lua reopened: Frequency as it was moved, not as the preset has it.
local here = os.getenv("ZK_DAW_SCRIPTS")
dofile(here .. "/host.lua")
dofile(here .. "/host-preset.lua")
start_engine()
run_checks(function() reload_and_compare("as saved") end)

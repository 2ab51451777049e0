-- The session of stale-create.lua, its remembered preset set back to "Big Bass", reopened: "Acid Line" sounds.
local here = os.getenv("ZK_DAW_SCRIPTS")
dofile(here .. "/host.lua")
dofile(here .. "/host-preset.lua")
start_engine()
run_checks(function() reload_and_compare("first preset") end)

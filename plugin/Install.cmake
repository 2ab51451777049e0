# Runs at install time, for the user who installs: puts the deliverables where Linux hosts
# look for them and the factory banks into the data folder that the processor reads.
# Bank files already in the data folder are left alone: the user bank is the user's, and
# the program bar writes edits back into whichever bank file is loaded, factory ones included.

set(home "$ENV{HOME}")
if(NOT home)
    message(FATAL_ERROR "HOME is not set: nowhere to install the plug-ins")
endif()

get_filename_component(bundle "${ZK_VST3_BUNDLE}" REALPATH)
file(INSTALL "${bundle}" DESTINATION "${home}/.vst3" USE_SOURCE_PERMISSIONS)
file(INSTALL "${ZK_VST2_LIBRARY}" DESTINATION "${home}/.vst" USE_SOURCE_PERMISSIONS)

# The data folder as the framework finds the user's application-data folder on Linux.
set(config "$ENV{XDG_CONFIG_HOME}")
if(NOT config)
    set(config "${home}/.config")
endif()
set(dataFolder "${config}/${ZK_DATA_SUBFOLDER}")

file(GLOB banks "${ZK_BANK_DIR}/*.ZanthorBank")
foreach(bank IN LISTS banks)
    get_filename_component(name "${bank}" NAME)
    if(name STREQUAL "USER_Sounds.ZanthorBank")
        continue()
    elseif(EXISTS "${dataFolder}/${name}")
        message(STATUS "Kept: ${dataFolder}/${name}")
    else()
        file(INSTALL "${bank}" DESTINATION "${dataFolder}")
    endif()
endforeach()

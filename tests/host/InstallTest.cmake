# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -P InstallTest.cmake
# Installs into a temporary HOME that already holds user files, and checks that the
# deliverables arrive and no existing bank file is touched.

string(RANDOM LENGTH 8 tag)
set(home "${BUILD_DIR}/install-test-${tag}")
set(data "${home}/.config/Orvalis/Zanthor-kyx")
file(MAKE_DIRECTORY "${data}")

# Every bank name the install might write, plus the user bank, already exists.
file(GLOB factory RELATIVE "${SOURCE_DIR}/resources/banks" "${SOURCE_DIR}/resources/banks/*.ZanthorBank")
set(existing USER_Sounds.ZanthorBank ${factory})
foreach(name IN LISTS existing)
    file(WRITE "${data}/${name}" "the user's own ${name}")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${home} --unset=XDG_CONFIG_HOME
                        ${CMAKE_COMMAND} --install "${BUILD_DIR}"
                RESULT_VARIABLE result OUTPUT_QUIET)

set(problems "")
if(NOT result EQUAL 0)
    list(APPEND problems "install failed: ${result}")
endif()
foreach(file .vst3/Zanthor-kyx.vst3/Contents/x86_64-linux/Zanthor-kyx.so .vst/libZanthor-kyx.so)
    if(NOT EXISTS "${home}/${file}")
        list(APPEND problems "missing ${file}")
    endif()
endforeach()
foreach(name IN LISTS existing)
    file(READ "${data}/${name}" content)
    if(NOT content STREQUAL "the user's own ${name}")
        list(APPEND problems "overwrote ${name}")
    endif()
endforeach()

file(REMOVE_RECURSE "${home}")
if(problems)
    message(FATAL_ERROR "${problems}")
endif()

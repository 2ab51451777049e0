# Shared build pieces: warnings for our own code, and one static library holding the JUCE
# modules that the tests and tools need. Each executable links exactly one copy of JUCE:
# zk_juce here, or the plug-in targets' own. Our libraries therefore link only
# zk_juce_headers (include paths and definitions), never JUCE's objects.

if(ZK_SANITIZE)
    add_compile_options(-fsanitize=${ZK_SANITIZE} -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=${ZK_SANITIZE})
endif()

# Everything in a fuzz build carries the sanitizers and libFuzzer's coverage hooks; the fuzz
# executables add libFuzzer's own main (tests/fuzz).
if(ZK_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined)
endif()

add_library(zk_warnings INTERFACE)
target_compile_options(zk_warnings INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)

set(ZK_JUCE_DEFINITIONS
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

add_library(zk_juce STATIC)
target_link_libraries(zk_juce
    PRIVATE
        juce::juce_audio_utils
        juce::juce_dsp
        juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags
        # Debian's JUCE decodes and encodes PNG and JPEG with the system libraries; JUCE adds
        # them only to its own juce_add_* targets.
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
target_compile_definitions(zk_juce
    PUBLIC
        ${ZK_JUCE_DEFINITIONS}
        JUCE_STANDALONE_APPLICATION=1
        JUCE_PLUGINHOST_VST3=1
    INTERFACE
        $<TARGET_PROPERTY:zk_juce,COMPILE_DEFINITIONS>)
target_include_directories(zk_juce SYSTEM INTERFACE $<TARGET_PROPERTY:zk_juce,INCLUDE_DIRECTORIES>)

# Headers and definitions only, for our static libraries.
add_library(zk_juce_headers INTERFACE)
target_include_directories(zk_juce_headers SYSTEM INTERFACE $<TARGET_PROPERTY:zk_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(zk_juce_headers INTERFACE $<TARGET_PROPERTY:zk_juce,COMPILE_DEFINITIONS>)

# Builds a set of JUCE modules once, as a static library, so that every target with the same
# JUCE settings links the same compiled modules instead of compiling them again.
#
#   zuvi_add_juce_library(<name> MODULES <juce modules...> [ON <juce library>]
#                         [DEFINITIONS <extra JUCE settings...>] [LIBRARIES <libraries...>])
#
# Consumers receive the modules' include directories and compile definitions (including the
# JUCE settings below), so their own sources see exactly the configuration JUCE was built with.
#
# With ON, only the named modules' own sources are compiled (with the base library's settings
# and the extra DEFINITIONS), and every module they depend on comes from the base library,
# which must hold it. The plug-ins and the test host differ only in juce_audio_processors (the
# host's plug-in formats): they share one compile of everything else.

set(ZUVI_JUCE_SETTINGS
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

function(zuvi_add_juce_library name)
    cmake_parse_arguments(ARG "" "ON" "MODULES;DEFINITIONS;LIBRARIES" ${ARGN})

    add_library(${name} STATIC)
    foreach(module IN LISTS ARG_MODULES)
        if(ARG_ON)
            zuvi_add_juce_module_sources(${name} ${module})
        else()
            target_link_libraries(${name} PRIVATE juce::${module})
        endif()
    endforeach()
    if(ARG_ON)
        target_link_libraries(${name} PUBLIC ${ARG_ON})
    endif()
    target_link_libraries(${name}
        PUBLIC juce::juce_recommended_config_flags ${ARG_LIBRARIES})
    # JUCE links the system image libraries at the final target; do it here instead.
    if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        target_link_libraries(${name} PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    elseif(TARGET zuvi_windows_image_libraries)
        target_link_libraries(${name} PUBLIC zuvi_windows_image_libraries)
    endif()
    target_compile_definitions(${name} PUBLIC ${ZUVI_JUCE_SETTINGS} ${ARG_DEFINITIONS})

    # Re-export what the (private) module targets contribute, without their sources.
    target_compile_definitions(${name} INTERFACE
        $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    # As system headers: the project's own code is built with warnings as errors, JUCE's is not.
    target_include_directories(${name} SYSTEM INTERFACE
        $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)

    set_target_properties(${name} PROPERTIES
        POSITION_INDEPENDENT_CODE TRUE
        VISIBILITY_INLINES_HIDDEN TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)
endfunction()

# Adds one JUCE module's own sources and usage requirements to <target>, without the modules it
# depends on (JUCE's module targets bring those along when linked).
function(zuvi_add_juce_module_sources target module)
    get_target_property(sources juce::${module} INTERFACE_SOURCES)
    get_target_property(definitions juce::${module} INTERFACE_COMPILE_DEFINITIONS)
    get_target_property(includes juce::${module} INTERFACE_INCLUDE_DIRECTORIES)
    get_target_property(links juce::${module} INTERFACE_LINK_LIBRARIES)

    target_sources(${target} PRIVATE ${sources})
    target_compile_definitions(${target} PUBLIC ${definitions})
    target_include_directories(${target} PUBLIC ${includes})

    foreach(link IN LISTS links)
        if(TARGET ${link})
            get_target_property(module_path ${link} INTERFACE_JUCE_MODULE_PATH)
            if(module_path)
                continue()   # another module: the base library has it
            endif()
        endif()
        target_link_libraries(${target} PRIVATE ${link})
    endforeach()
endfunction()

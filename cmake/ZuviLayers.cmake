# The project's own code as one static library per folder, and the rule that keeps them layered.
#
#   zuvi_parts_with_dependencies(<out-var> <folders...>)
#       the folders named and every folder they need, lowest layer first
#   zuvi_add_layer_library(<folder>)
#       the library zuvi_<folder>: the folder's sources, linked to the folders it may use, and a
#       build-time check that none of its files includes a header of a folder it may not use
#
# Each folder lists the folders it uses directly; it may include their headers and those of the
# folders they use in turn, never those of a folder above it.

include("${CMAKE_CURRENT_LIST_DIR}/ZuviUnity.cmake")

set(ZUVI_LAYERS plugin export harmony resources drawing editor)

set(ZUVI_LAYER_USES_plugin "")
set(ZUVI_LAYER_USES_export "")
set(ZUVI_LAYER_USES_harmony plugin export)
set(ZUVI_LAYER_USES_resources "")
set(ZUVI_LAYER_USES_drawing resources)
set(ZUVI_LAYER_USES_editor harmony drawing)

# Files of a folder that are not part of its library (none now: the plug-in entry has a folder of
# its own, entry/, above every library).
set(ZUVI_LAYER_EXCLUDED "")

# Files compiled on their own rather than in a batch (cmake/ZuviUnity.cmake): the processor's
# object needs the plug-in entry (createEditor), so the MIDI queue's users must be able to link
# the queue without it; the X event queue's drain asks JUCE for its X11 layer, which must come
# before any other file of a batch includes JUCE.
set(ZUVI_LAYER_UNBATCHED "/plugin/ZuviChord2AudioProcessor\\.cpp$|/drawing/XEventQueueDrain\\.cpp$")

# Warnings of the project's own code; errors unless ZUVI_WARNINGS_AS_ERRORS is off. JUCE's
# headers come in as system headers (see ZuviJuce.cmake), so only our own code is held to this.
add_library(zuvi_own_code_warnings INTERFACE)
target_link_libraries(zuvi_own_code_warnings INTERFACE juce::juce_recommended_warning_flags)
if(ZUVI_WARNINGS_AS_ERRORS)
    target_compile_options(zuvi_own_code_warnings INTERFACE -Werror)
endif()

function(zuvi_layer_closure out_var)
    set(result "")
    set(pending ${ARGN})
    while(pending)
        list(POP_FRONT pending part)
        if(NOT part IN_LIST ZUVI_LAYERS)
            message(FATAL_ERROR "Unknown source folder '${part}' (known: ${ZUVI_LAYERS})")
        endif()
        if(NOT part IN_LIST result)
            list(APPEND result ${part})
            list(APPEND pending ${ZUVI_LAYER_USES_${part}})
        endif()
    endwhile()
    set(${out_var} ${result} PARENT_SCOPE)
endfunction()

function(zuvi_parts_with_dependencies out_var)
    zuvi_layer_closure(needed ${ARGN})
    set(ordered "")
    foreach(part IN LISTS ZUVI_LAYERS)
        if(part IN_LIST needed)
            list(APPEND ordered ${part})
        endif()
    endforeach()
    set(${out_var} ${ordered} PARENT_SCOPE)
endfunction()

function(zuvi_add_layer_library part)
    file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${part}/*.cpp")
    file(GLOB headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${part}/*.h")
    if(ZUVI_LAYER_EXCLUDED)
        list(REMOVE_ITEM sources ${ZUVI_LAYER_EXCLUDED})
    endif()

    zuvi_layer_closure(allowed ${part})
    set(forbidden ${ZUVI_LAYERS})
    list(REMOVE_ITEM forbidden ${allowed})

    # Runs whenever one of the folder's files changes; every object of the library waits for it.
    set(stamp "${CMAKE_BINARY_DIR}/layer-checks/${part}.checked")
    add_custom_command(OUTPUT "${stamp}"
        COMMAND ${CMAKE_COMMAND} "-DPART=${part}" "-DFORBIDDEN=${forbidden}" "-DSTAMP=${stamp}"
                "-DFILES=${sources};${headers}" -P "${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake"
        DEPENDS ${sources} ${headers} "${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake"
        COMMENT "Checking that ${part}/ includes only the folders below it"
        VERBATIM)

    add_library(zuvi_${part} STATIC "${stamp}")
    set(alone ${sources})
    list(FILTER alone INCLUDE REGEX "${ZUVI_LAYER_UNBATCHED}")
    list(FILTER sources EXCLUDE REGEX "${ZUVI_LAYER_UNBATCHED}")
    target_sources(zuvi_${part} PRIVATE ${alone})
    zuvi_add_batched_sources(zuvi_${part} ${sources})
    target_include_directories(zuvi_${part} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(zuvi_${part} PUBLIC zuvi_juce PRIVATE zuvi_own_code_warnings)
    foreach(used IN LISTS ZUVI_LAYER_USES_${part})
        target_link_libraries(zuvi_${part} PUBLIC zuvi_${used})
    endforeach()
    set_target_properties(zuvi_${part} PROPERTIES
        POSITION_INDEPENDENT_CODE TRUE
        VISIBILITY_INLINES_HIDDEN TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)
endfunction()

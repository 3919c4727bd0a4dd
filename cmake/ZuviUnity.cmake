# Compiles a target's own sources in batches: each batch is one translation unit that includes
# several source files, so that JUCE's headers, which dominate every file's compile time, are
# read once per batch instead of once per file.
#
#   zuvi_add_batched_sources(<target> <source files...>)
#
# The batch files (in <build>/batches/) include each source by its path from the project root,
# which is an include folder of every target that uses this, so that the batch files read the
# same in every checkout and ccache finds them again from a fresh clone. ZUVI_BATCH_SIZE=1
# compiles every file on its own. A file of a batch is compiled as if it were alone, so its
# names at file scope (in anonymous namespaces too) must not clash with those of its neighbours.
set(ZUVI_BATCH_SIZE 8 CACHE STRING "Source files compiled together as one translation unit")

function(zuvi_add_batched_sources target)
    set(sources ${ARGN})

    if(ZUVI_BATCH_SIZE LESS_EQUAL 1)
        target_sources(${target} PRIVATE ${sources})
        return()
    endif()

    list(SORT sources)
    set(batches "")
    set(content "")
    set(count 0)
    set(number 0)
    list(LENGTH sources total)

    foreach(source IN LISTS sources)
        file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${source}")
        string(APPEND content "#include \"${relative}\"\n")
        math(EXPR count "${count} + 1")
        math(EXPR total "${total} - 1")

        if(count EQUAL ZUVI_BATCH_SIZE OR total EQUAL 0)
            set(batch "${CMAKE_BINARY_DIR}/batches/${target}_${number}.cpp")
            # Written only when the content changes, so that configuring again rebuilds nothing.
            file(CONFIGURE OUTPUT "${batch}" CONTENT "${content}" @ONLY)
            list(APPEND batches "${batch}")
            set(content "")
            set(count 0)
            math(EXPR number "${number} + 1")
        endif()
    endforeach()

    # The files stay in the target (for IDEs and the layer check) but are compiled through their
    # batch only.
    set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY TRUE)
    target_sources(${target} PRIVATE ${sources} ${batches})
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
endfunction()

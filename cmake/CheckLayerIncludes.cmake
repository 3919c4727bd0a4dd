cmake_minimum_required(VERSION 3.22)

# Fails when a file of folder PART includes a header of one of the FORBIDDEN folders (those above
# it); writes STAMP when every file in FILES is clean. Run by zuvi_add_layer_library at build time.

set(violations "")
foreach(file IN LISTS FILES)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z_]+/")
    foreach(line IN LISTS includes)
        string(REGEX MATCH "\"([A-Za-z_]+)/[^\"]*\"" quoted "${line}")
        set(folder "${CMAKE_MATCH_1}")
        if(folder IN_LIST FORBIDDEN)
            string(STRIP "${line}" line)
            string(APPEND violations "\n  ${file}: ${line}")
        endif()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "${PART}/ must not include the folders above it (${FORBIDDEN}):${violations}")
endif()

file(WRITE "${STAMP}" "")

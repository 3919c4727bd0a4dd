# What the Windows build (cmake/toolchains/mingw-w64-x86_64.cmake) needs beyond the Linux one.
#
# Debian's JUCE uses the system's image libraries instead of the copies JUCE bundles. For MinGW
# those are Debian's zlib (libz-mingw-w64-dev) and static libpng and libjpeg-turbo built from
# Debian's source packages by tools/build-windows-deps.sh into ZUVI_WINDOWS_DEPS.
set(ZUVI_WINDOWS_DEPS "$ENV{HOME}/.cache/zuviChord2/mingw-w64-x86_64" CACHE PATH
    "Where tools/build-windows-deps.sh installed libpng and libjpeg for MinGW")

find_library(ZUVI_WINDOWS_PNG NAMES png16 png PATHS "${ZUVI_WINDOWS_DEPS}/lib" NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
find_library(ZUVI_WINDOWS_JPEG NAMES jpeg PATHS "${ZUVI_WINDOWS_DEPS}/lib" NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
find_library(ZUVI_WINDOWS_ZLIB NAMES libz.a z)

if(NOT ZUVI_WINDOWS_PNG OR NOT ZUVI_WINDOWS_JPEG OR NOT ZUVI_WINDOWS_ZLIB)
    message(FATAL_ERROR "libpng, libjpeg or zlib for MinGW not found: run tools/build-windows-deps.sh "
                        "(looked in ${ZUVI_WINDOWS_DEPS}) and install libz-mingw-w64-dev")
endif()

add_library(zuvi_windows_image_libraries INTERFACE)
target_include_directories(zuvi_windows_image_libraries SYSTEM INTERFACE "${ZUVI_WINDOWS_DEPS}/include")
# zlib again after libpng: a static link resolves in order.
target_link_libraries(zuvi_windows_image_libraries INTERFACE
    "${ZUVI_WINDOWS_ZLIB}" "${ZUVI_WINDOWS_PNG}" "${ZUVI_WINDOWS_JPEG}" "${ZUVI_WINDOWS_ZLIB}")

# MinGW's linker stamps the time of the link into every PE file (its header and export table);
# left out, two builds of the same sources give the same bytes.
add_link_options(-Wl,--no-insert-timestamp)

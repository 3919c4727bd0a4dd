# GoogleTest for the Windows build. Debian has no MinGW package of it, so it is compiled from
# the sources that libgtest-dev installs, with the same cross compiler as everything else.
# Gives the targets that find_package(GTest) gives on Linux: GTest::gtest and GTest::gtest_main.
if(TARGET GTest::gtest)
    return()
endif()

set(ZUVI_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources (libgtest-dev)")

if(NOT EXISTS "${ZUVI_GOOGLETEST_SOURCE_DIR}/googletest/CMakeLists.txt")
    message(FATAL_ERROR "GoogleTest's sources not found in ${ZUVI_GOOGLETEST_SOURCE_DIR}: install libgtest-dev")
endif()

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${ZUVI_GOOGLETEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)

# GoogleTest's own build names its targets GTest::gtest and GTest::gtest_main too.
if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
endif()

# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which gives
# std::thread). Everything is linked statically, so that the plug-ins and the program load on a
# Windows machine that has no MinGW runtime next to them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZUVI_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZUVI_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZUVI_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZUVI_MINGW_PREFIX}-windres)
set(CMAKE_AR ${ZUVI_MINGW_PREFIX}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZUVI_MINGW_PREFIX}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${ZUVI_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# A VST3 is a module library: the shared-library flags do not reach it.
set(ZUVI_MINGW_STATIC_FLAGS "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${ZUVI_MINGW_STATIC_FLAGS}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${ZUVI_MINGW_STATIC_FLAGS}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${ZUVI_MINGW_STATIC_FLAGS}")

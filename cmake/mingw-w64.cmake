# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 and runs the
# results (tests, try_run) under Wine:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake ...
# Libraries built for Windows elsewhere (libjpeg from scripts/deps) are found
# by adding their prefix: -DCMAKE_FIND_ROOT_PATH=/path/to/prefix
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_target x86_64-w64-mingw32)
# The posix thread model: std::thread, std::mutex and std::condition_variable
# work with gcc 12 only in that variant.
set(CMAKE_C_COMPILER ${mingw_target}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_target}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_target}-windres)
# Libraries and headers come only from the MinGW tree and the given
# prefixes; build tools (nasm, python) come from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${mingw_target})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# One self-contained .exe: no libstdc++, libgcc or winpthread DLLs to ship
# beside it, or to put on Wine's path for the tests.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/run.sh)

# Cross-builds the 32-bit Windows program from Debian with the i686 mingw-w64 compiler.
#
# The -posix thread variant is required: with GCC 12 the -win32 one ships a libstdc++ without
# std::mutex, std::thread and std::condition_variable. Everything is linked statically so that the
# exe and the test DLLs need only the system's own DLLs, under Windows and under Wine alike.
#
# Use: cmake --preset win32   (or -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686-posix.cmake)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(KEL_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${KEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KEL_MINGW_TRIPLE}-windres)

# Look for libraries and headers only in the target's sysroot, programs only on the build host. A
# host GoogleTest or Qt found by mistake would fail at link time with confusing ELF errors.
set(CMAKE_FIND_ROOT_PATH /usr/${KEL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static-libgcc and -static-libstdc++ alone still leave libwinpthread-1.dll as an import;
# -static takes winpthread in as well.
set(KEL_MINGW_STATIC "-static -static-libgcc -static-libstdc++")
# Sections start on page boundaries in the file as in memory, so that the loader can map them
# from the file and only the pages a run touches are read and counted in its working set. With
# the linker's default 512-byte alignment Wine copies every section into memory at load: all of
# the exe's 2.4 MB was working set at every start, and reading it a fifth of the start-up.
set(KEL_MINGW_PAGED "-Wl,--file-alignment,4096")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${KEL_MINGW_STATIC} ${KEL_MINGW_PAGED}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${KEL_MINGW_STATIC} ${KEL_MINGW_PAGED}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${KEL_MINGW_STATIC} ${KEL_MINGW_PAGED}")

# Tests are Windows programs: CTest and gtest_discover_tests run them through Wine.
find_program(KEL_WINE wine)
if(KEL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KEL_WINE})
endif()

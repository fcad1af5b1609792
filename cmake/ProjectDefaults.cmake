# Compiler settings every target of the project shares.
add_library(kel_defaults INTERFACE)
target_compile_options(kel_defaults INTERFACE -Wall -Wextra -Wpedantic)
if(KEL_WERROR)
  target_compile_options(kel_defaults INTERFACE -Werror)
endif()
if(KEL_SANITIZE)
  target_compile_options(kel_defaults INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
  target_link_options(kel_defaults INTERFACE -fsanitize=address,undefined)
endif()
if(KEL_BUILD_FUZZ)
  # Every library is instrumented for coverage; only the fuzz binaries link the fuzzer's main.
  target_compile_options(kel_defaults INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                -fno-omit-frame-pointer)
  target_link_options(kel_defaults INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(kel_defaults INTERFACE ${PROJECT_SOURCE_DIR})

# kel_library(name SOURCES...): one static library per folder of the layout.
function(kel_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC kel_defaults)
  if(WIN32)
    # Each function and datum in a section of its own, for kel_startup_layout.
    target_compile_options(${name} PRIVATE -ffunction-sections -fdata-sections)
  endif()
endfunction()

# kel_startup_layout(target): the Windows program or the brick's DLL linked so that what a start
# runs lies together. Wine's mapping reads and counts 64 KiB of an image around every page a
# run touches, and the few hundred functions a start runs, placed as their libraries come, lay
# on twenty such windows of the exe's code: nearly all of it was working set. The linker now
# leaves out what nothing calls and puts the sections cmake/win32_startup_layout.ld names, the
# code a start ran when the list was last made (bench/win32/startup_layout.sh), in one section
# of their own; a function the list does not name yet only lies where it did before. The map
# beside the binary is what the list is made from.
function(kel_startup_layout target)
  set(layout ${PROJECT_SOURCE_DIR}/cmake/win32_startup_layout.ld)
  target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  target_link_options(${target} PRIVATE -Wl,--gc-sections "-Wl,-T,${layout}"
                      "-Wl,-Map,${CMAKE_CURRENT_BINARY_DIR}/${target}.map")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${layout})
endfunction()

# kel_gtest(name SOURCES ... LIBS ... [QT] [TIMEOUT seconds]): a GoogleTest binary registered with
# CTest. Every test gets a timeout (120 s unless given) so that a forgotten modal box or endless
# loop cannot hang a run.
function(kel_gtest name)
  cmake_parse_arguments(ARG "QT;OWN_MAIN" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${ARG_LIBS} kel_defaults)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${ARG_LIBS} kel_defaults)
  endif()
  # A cross-built test lists its cases through Wine; doing that when ctest runs, not after every
  # link, keeps the build from needing (or silently creating) a Wine prefix.
  if(CMAKE_CROSSCOMPILING)
    set(discovery PRE_TEST)
  else()
    set(discovery POST_BUILD)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60 DISCOVERY_MODE ${discovery}
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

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

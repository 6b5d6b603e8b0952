# Shared compile settings and the helpers every folder uses to declare its targets.

add_library(apex_options INTERFACE)
target_compile_options(apex_options INTERFACE -Wall -Wextra -Wpedantic)
if(APEX_WERROR)
  target_compile_options(apex_options INTERFACE -Werror)
endif()
if(APEX_SANITIZE)
  target_compile_options(apex_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
  target_link_options(apex_options INTERFACE -fsanitize=address,undefined)
endif()

# apex_library(<target> SOURCES ... [DEPS ...])
# A folder's library; its headers are included as "folder/file.hpp" from the repository root.
function(apex_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC apex_options ${ARG_DEPS})
endfunction()

# apex_test(<target> SOURCES ... [DEPS ...] [GPU])
# A GoogleTest program; its tests are discovered when ctest runs, so sanitizer builds stay fast.
# APEX_SOURCE_DIR lets a test find fixtures in the source tree. GPU marks a program that opens a
# GL context: Mesa's driver keeps allocations until exit, so its leak check is off (ASan and
# UBSan still check everything else in it).
function(apex_test target)
  cmake_parse_arguments(ARG "GPU" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(${target} PRIVATE apex_options ${ARG_DEPS} GTest::gmock GTest::gtest)
  target_compile_definitions(${target} PRIVATE APEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(ARG_GPU AND APEX_SANITIZE)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# apex_bench(<target> SOURCES ... [DEPS ...])
function(apex_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE apex_options ${ARG_DEPS} benchmark::benchmark_main)
endfunction()

# Shared compile settings and the helpers every folder uses to declare its targets.

add_library(apex_options INTERFACE)
target_compile_options(apex_options INTERFACE -Wall -Wextra -Wpedantic)
if(EMSCRIPTEN)
  # Emscripten's EM_ASM blocks name their arguments $0, $1 (a clang extension).
  target_compile_options(apex_options INTERFACE -Wno-dollar-in-identifier-extension)
endif()
if(APEX_WERROR)
  target_compile_options(apex_options INTERFACE -Werror)
endif()
if(APEX_SANITIZE)
  target_compile_options(apex_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
  target_link_options(apex_options INTERFACE -fsanitize=address,undefined)
endif()

# apex_library(<target> SOURCES ... [DEPS ...] [LAYER <folder>])
# A folder's library; its headers are included as "folder/file.hpp" from the repository root.
# LAYER is its place in the folder order (APEX_MODULES), by default its own folder. The order is
# enforced: a library may link only libraries of folders below its layer (checked when CMake
# runs), and its files may include only their own folder and the folders below, never another
# folder's detail/ headers (checked on every build, cmake/check_layers.cmake).
function(apex_library target)
  cmake_parse_arguments(ARG "" "LAYER" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC apex_options ${ARG_DEPS})
  file(RELATIVE_PATH home ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(layer ${home})
  if(ARG_LAYER)
    set(layer ${ARG_LAYER})
  endif()
  if(NOT layer IN_LIST APEX_MODULES)
    message(FATAL_ERROR "${target}: its layer ${layer} is not in APEX_MODULES")
  endif()
  set_target_properties(${target} PROPERTIES APEX_HOME ${home} APEX_LAYER ${layer})
  set_property(GLOBAL APPEND PROPERTY APEX_LIBRARIES ${target})
  # The browser build compiles the same files, less the desktop window's: the desktop build
  # checks them all.
  if(NOT EMSCRIPTEN)
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _apex_check_layers ${target})")
  endif()
endfunction()

# Run once every folder is known: the library's links, then a build step for its includes.
function(_apex_check_layers target)
  get_target_property(home ${target} APEX_HOME)
  get_target_property(layer ${target} APEX_LAYER)
  list(FIND APEX_MODULES ${layer} layerIndex)
  get_target_property(deps ${target} LINK_LIBRARIES)
  foreach(dep IN LISTS deps)
    if(TARGET ${dep})
      get_target_property(depLayer ${dep} APEX_LAYER)
      if(depLayer)
        list(FIND APEX_MODULES ${depLayer} depIndex)
        if(depIndex GREATER_EQUAL layerIndex AND NOT dep STREQUAL target)
          message(FATAL_ERROR "${target} (${layer}) links ${dep} (${depLayer}), which is not "
                              "below it in APEX_MODULES")
        endif()
      endif()
    endif()
  endforeach()

  # Its files: its sources and the headers of its folder, less the folders of the order nested
  # in it and the files of other libraries of the same folder.
  set(root ${PROJECT_SOURCE_DIR}/${home})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${root}/*.hpp)
  get_target_property(sources ${target} SOURCES)
  list(TRANSFORM sources PREPEND ${root}/ REGEX "^[^/]")
  set(theirs "")
  get_property(libraries GLOBAL PROPERTY APEX_LIBRARIES)
  foreach(other IN LISTS libraries)
    get_target_property(otherHome ${other} APEX_HOME)
    if(NOT other STREQUAL target AND otherHome STREQUAL home)
      get_target_property(otherSources ${other} SOURCES)
      foreach(source IN LISTS otherSources)
        string(REGEX REPLACE "\\.cpp$" ".hpp" header ${root}/${source})
        list(APPEND theirs ${header})
      endforeach()
    endif()
  endforeach()
  set(files "")
  foreach(file IN LISTS sources headers)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${file})
    set(nested FALSE)
    foreach(module IN LISTS APEX_MODULES)
      string(FIND "${relative}" "${module}/" at)
      string(LENGTH "${module}" length)
      string(LENGTH "${home}" homeLength)
      if(at EQUAL 0 AND length GREATER homeLength)
        set(nested TRUE)
      endif()
    endforeach()
    string(FIND "${file}" "${root}/" inFolder)
    if(inFolder EQUAL 0 AND NOT nested AND NOT file IN_LIST theirs AND file MATCHES "\\.(cpp|hpp)$")
      list(APPEND files ${file})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(list ${CMAKE_BINARY_DIR}/layers/${target}.files)
  set(stamp ${CMAKE_BINARY_DIR}/layers/${target}.checked)
  list(JOIN files "\n" lines)
  file(CONFIGURE OUTPUT ${list} CONTENT "${lines}\n")
  list(JOIN APEX_MODULES "|" order)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} -DHOME=${home} "-DMODULES=${order}"
            -DFILE_LIST=${list} -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    DEPENDS ${files} ${list} ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking the layers of ${target}"
    VERBATIM)
  add_custom_target(${target}_layers DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layers)
endfunction()

# apex_test(<target> SOURCES ... [DEPS ...] [GPU])
# A GoogleTest program; its tests are discovered when ctest runs, so sanitizer builds stay fast.
# APEX_SOURCE_DIR lets a test find fixtures in the source tree. Every test carries its folder's
# label (`ctest -L race`). GPU marks a program that opens a GL context on Mesa's software driver,
# whose threads keep about four cores busy: its tests are labelled `gpu` and each counts as four
# processors to `ctest --parallel`, so a small machine runs them one at a time instead of
# oversubscribing. Mesa keeps allocations until exit, so their leak check is off (ASan and UBSan
# still check everything else in them). Test discovery flattens list values, so each property
# here holds a single value.
function(apex_test target)
  cmake_parse_arguments(ARG "GPU" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(${target} PRIVATE apex_options ${ARG_DEPS} GTest::gmock GTest::gtest)
  target_compile_definitions(${target} PRIVATE APEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${folder}")
  set_property(DIRECTORY APPEND PROPERTY LABELS ${folder})
  set(properties)
  if(ARG_GPU)
    list(APPEND properties LABELS gpu PROCESSORS 4)
    if(APEX_SANITIZE)
      list(APPEND properties ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
    endif()
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ${properties})
endfunction()

# apex_bench(<target> SOURCES ... [DEPS ...])
function(apex_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE apex_options ${ARG_DEPS} benchmark::benchmark_main)
endfunction()

# Unit tests: one GoogleTest executable per file in tests/unit (headless, real Allegro, no display),
# and per file in tests/rules (the rules library alone: no Allegro at all).
# Render tests: one per file in tests/render (need a display: the test command runs under Xvfb).
# End-to-end tests: one per script in tests/e2e, driving the real game under Xvfb.
# Fuzz targets: built only in the clang fuzz build, whose own CTest runs them for a bounded time.
# Every tree runs its own tests (see CMakePresets.json): the main tree the unit, render and
# end-to-end tests; the sanitizer tree its unit tests (label sanitizer) and the sanitized end-to-end
# flows; the fuzz tree (the sanitizer tree of the test command, too) its fuzz targets.
find_package(GTest REQUIRED)

# The sanitizer build has no pack of its own: its tests read the main build's run folder.
set(VANTOR_TEST_RUN_DIR ${VANTOR_RUN_DIR} CACHE PATH "folder with the vantor and Vantor.pak that tests use")

set(VANTOR_TEST_ENV "ALSOFT_DRIVERS=null;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# Tests that need a display get an Xvfb of their own, so that they can run side by side.
set(VANTOR_WITH_XVFB bash ${CMAKE_SOURCE_DIR}/tests/with_xvfb.sh)

# In the main tree the tests' own code is compiled lighter than the game it tests, at -O1 without
# debug information: it runs as fast, and builds in half the time. (The sanitizer tree keeps its
# -O1 -g1, which its reports need; a Debug tree keeps its full debug information.)
set(VANTOR_TEST_FLAGS "")
if(NOT VANTOR_SANITIZE AND NOT VANTOR_FUZZ)
  set(VANTOR_TEST_FLAGS "$<$<CONFIG:RelWithDebInfo,Release>:-O1;-g0>")
endif()
# GoogleTest and the standard headers the tests share are compiled once per tree: one precompiled
# header for the tests of the game (vantor_app) and one for those of the rules alone, each made
# with the flags of the tests that reuse it.
if(NOT VANTOR_FUZZ OR VANTOR_SANITIZE)
  file(WRITE ${CMAKE_BINARY_DIR}/test_pch.cpp "// holds the tests' precompiled header\n")
  foreach(library vantor_app vantor_rules)
    add_library(${library}_test_pch OBJECT ${CMAKE_BINARY_DIR}/test_pch.cpp)
    target_link_libraries(${library}_test_pch PRIVATE ${library} GTest::gtest)
    target_compile_options(${library}_test_pch PRIVATE ${VANTOR_TEST_FLAGS})
    target_precompile_headers(${library}_test_pch PRIVATE <gtest/gtest.h> <algorithm> <cstdio>
      <cstdlib> <cstring> <filesystem> <fstream> <functional> <sstream> <string> <vector>)
  endforeach()
endif()

# vantor_test_target TARGET LIBRARY: a test program's flags and precompiled header.
function(vantor_test_target target library)
  target_compile_options(${target} PRIVATE ${VANTOR_TEST_FLAGS})
  target_precompile_headers(${target} REUSE_FROM ${library}_test_pch)
endfunction()

# vantor_e2e_cost NAME: the seconds tests/e2e/costs.list gives an end-to-end script, as its COST,
# so that CTest starts the longest first (a script the list does not name counts as a long one).
file(STRINGS ${CMAKE_SOURCE_DIR}/tests/e2e/costs.list VANTOR_E2E_COSTS REGEX "^test_")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/costs.list)
function(vantor_e2e_cost name)
  set(cost 120)
  foreach(line ${VANTOR_E2E_COSTS})
    if(line MATCHES "^${name}[ \t]+([0-9]+)")
      set(cost ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set_tests_properties(e2e_${name} PROPERTIES COST ${cost})
endfunction()

# In the sanitizer tree the unit tests carry the label sanitizer, so that one CTest label names one
# kind of run wherever it is started from.
function(vantor_gtest dir label library)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    if(name MATCHES "^test_")
      add_executable(${label}_${name} ${src} ${ARGN})
      target_include_directories(${label}_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/${dir} ${CMAKE_SOURCE_DIR}/tests)
      target_link_libraries(${label}_${name} PRIVATE ${library} GTest::gtest GTest::gtest_main)
      vantor_test_target(${label}_${name} ${library})
      if(label STREQUAL "render")
        add_test(NAME ${label}_${name} COMMAND ${VANTOR_WITH_XVFB} $<TARGET_FILE:${label}_${name}>)
      else()
        add_test(NAME ${label}_${name} COMMAND ${label}_${name})
      endif()
      set(env "${VANTOR_TEST_ENV};VANTOR_SOURCE_DIR=${CMAKE_SOURCE_DIR};VANTOR_RUN_DIR=${VANTOR_TEST_RUN_DIR}")
      if(NOT label STREQUAL "render")
        # headless even on a desktop: an error box a test reaches must not open and wait for a click
        list(APPEND env "DISPLAY=" "XAUTHORITY=")
      endif()
      set(ctest_label ${label})
      if(VANTOR_SANITIZE)
        set(ctest_label sanitizer)
      endif()
      set_tests_properties(${label}_${name} PROPERTIES LABELS ${ctest_label}
        ENVIRONMENT "${env}"
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        TIMEOUT 300)
    endif()
  endforeach()
endfunction()

if(NOT VANTOR_FUZZ OR VANTOR_SANITIZE)
  vantor_gtest(unit unit vantor_app)
  # the pack's sounds are measured the way the pack tool levels them
  pkg_check_modules(EBUR128 REQUIRED IMPORTED_TARGET libebur128)
  target_sources(unit_test_sounds PRIVATE ${CMAKE_SOURCE_DIR}/tools/vnt_pack/loudness.cpp)
  target_include_directories(unit_test_sounds PRIVATE ${CMAKE_SOURCE_DIR}/tools/vnt_pack)
  target_link_libraries(unit_test_sounds PRIVATE PkgConfig::EBUR128)
  vantor_gtest(rules unit vantor_rules)
  if(NOT VANTOR_SANITIZE AND NOT VANTOR_FUZZ)
    # the include graph of src/: every include runs down the layers, and no circle
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME unit_layers COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-layers ${CMAKE_SOURCE_DIR}/src)
    add_test(NAME unit_layers_self_test COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-layers --self-test)
    set_tests_properties(unit_layers unit_layers_self_test PROPERTIES LABELS unit TIMEOUT 60)
    vantor_gtest(render render vantor_app)
    file(GLOB e2e_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/test_*.sh)
    # the flows that drive the sanitized game run from the sanitizer tree
    list(FILTER e2e_scripts EXCLUDE REGEX "_sanitized\\.sh$")
    foreach(script ${e2e_scripts})
      get_filename_component(name ${script} NAME_WE)
      add_test(NAME e2e_${name} COMMAND bash ${script})
      # Each script starts an X server of its own (DISPLAY is emptied), so two can run at once.
      set_tests_properties(e2e_${name} PROPERTIES LABELS e2e TIMEOUT 600
        ENVIRONMENT "${VANTOR_TEST_ENV};DISPLAY=;XAUTHORITY=;VANTOR_SOURCE_DIR=${CMAKE_SOURCE_DIR};VANTOR_RUN_DIR=${VANTOR_TEST_RUN_DIR};VANTOR_BUILD_DIR=${CMAKE_BINARY_DIR}")
      vantor_e2e_cost(${name})
    endforeach()
  endif()
endif()

# The sanitizer tree builds only what its tests run: the game and the unit tests (and, when it is
# also the fuzz tree, the fuzz targets).
if(VANTOR_SANITIZE)
  file(GLOB unit_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/test_*.cpp ${CMAKE_SOURCE_DIR}/tests/rules/test_*.cpp)
  set(sanitizer_targets vantor)
  foreach(src ${unit_srcs})
    get_filename_component(name ${src} NAME_WE)
    list(APPEND sanitizer_targets unit_${name})
  endforeach()
  add_custom_target(sanitizer_tests DEPENDS ${sanitizer_targets})
endif()

# The end-to-end flows that drive the sanitized game (the one of this tree) with the main tree's pack
# and level tool.
if(VANTOR_SANITIZE)
  get_filename_component(VANTOR_TEST_BUILD_DIR "${VANTOR_TEST_RUN_DIR}" DIRECTORY)
  file(GLOB sanitized_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/test_*_sanitized.sh)
  foreach(script ${sanitized_scripts})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME e2e_${name} COMMAND bash ${script})
    set_tests_properties(e2e_${name} PROPERTIES LABELS e2e TIMEOUT 600
      ENVIRONMENT "${VANTOR_TEST_ENV};DISPLAY=;XAUTHORITY=;VANTOR_SOURCE_DIR=${CMAKE_SOURCE_DIR};VANTOR_RUN_DIR=${VANTOR_TEST_RUN_DIR};VANTOR_ASAN_RUN_DIR=${VANTOR_RUN_DIR};VANTOR_BUILD_DIR=${VANTOR_TEST_BUILD_DIR}")
    vantor_e2e_cost(${name})
  endforeach()
endif()

# Fuzz targets: each runs over its seeds and a fixed number of new inputs from this tree's CTest.
file(GLOB fuzz_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
if(VANTOR_FUZZ)
  set(fuzz_targets "")
  foreach(src ${fuzz_srcs})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE vantor_app)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    list(APPEND fuzz_targets ${name})
    add_test(NAME fuzz_run_${name}
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/fuzz/run_fuzzer.sh $<TARGET_FILE:${name}> ${CMAKE_SOURCE_DIR}/tests/fuzz)
    set_tests_properties(fuzz_run_${name} PROPERTIES LABELS fuzz TIMEOUT 600)
  endforeach()
  add_custom_target(fuzz_targets DEPENDS ${fuzz_targets})
endif()

# A class that skipped a test function ("SKIP   :") and failed none is listed among the
# skipped tests of ctest's summary. A match outranks the exit code, so the output must end
# with QtTest's totals of no failure: a failure, a crash or a sanitizer's report after the
# totals still fails the test.
set(KV_TEST_SKIPPED
  "SKIP   :.*Totals: [0-9]+ passed, 0 failed,[^\n]*\n[*]+ Finished testing of [A-Za-z0-9_]+ [*]+[\r\n]*$")

# kv_add_test_suite(<exe> TESTS <TestA.cpp ...> [SOURCES ...] [LIBS ...] [LABELS ...] [SANITIZE])
#
# A folder that sets KV_TEST_RESOURCE_LOCK gives that ctest resource lock to its suites.
#
# One executable per tested folder keeps link time down; every file in TESTS holds one
# QtTest class named after the file and registered with KV_TEST_MAIN. Each class becomes
# its own ctest entry <exe>.<Class>, run in its own process.
function(kv_add_test_suite exe)
  cmake_parse_arguments(ARG "SANITIZE" "" "TESTS;SOURCES;LIBS;LABELS" ${ARGN})
  if(KV_SANITIZE AND NOT ARG_SANITIZE)
    return()
  endif()
  add_executable(${exe} ${ARG_TESTS} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE KvTestSupport Qt5::Test ${ARG_LIBS})
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/bin")
  set(labels ${ARG_LABELS})
  # Under the sanitizers the "minimal" platform: "offscreen" never frees the screen and the
  # cursor it makes, which LeakSanitizer would report for every suite (tests/lsan.supp).
  if(KV_SANITIZE)
    set(platform minimal)
  else()
    set(platform offscreen)
  endif()
  set(env "QT_QPA_PLATFORM=${platform};KV_BIN_DIR=${KV_OUTPUT_DIR}")
  if(KV_SANITIZE)
    list(APPEND labels sanitize)
    list(APPEND env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
                    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  foreach(src ${ARG_TESTS})
    get_filename_component(cls ${src} NAME_WE)
    add_test(NAME ${exe}.${cls} COMMAND ${exe} ${cls})
    set_tests_properties(${exe}.${cls} PROPERTIES
      ENVIRONMENT "${env}"
      SKIP_REGULAR_EXPRESSION "${KV_TEST_SKIPPED}"
      TIMEOUT 600)
    if(labels)
      set_tests_properties(${exe}.${cls} PROPERTIES LABELS "${labels}")
    endif()
    if(KV_TEST_RESOURCE_LOCK)
      set_tests_properties(${exe}.${cls} PROPERTIES RESOURCE_LOCK "${KV_TEST_RESOURCE_LOCK}")
    endif()
  endforeach()
endfunction()

# The program folder of the suites that load the test plugins (tests/libs/KvPlugins): a
# folder of its own, so that neither the real program nor the other suites see them.
set(KV_PLUGIN_TEST_DIR "${CMAKE_BINARY_DIR}/tests/kvplugins/bin")

# kv_plugin_test_program(<exe>): the suite <exe> runs from that folder, with the test
# plugins built.
function(kv_plugin_test_program exe)
  if(NOT TARGET ${exe})
    return()
  endif()
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${KV_PLUGIN_TEST_DIR}")
  add_dependencies(${exe} KvTestPlugins)
endfunction()

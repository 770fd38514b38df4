# Makes one ctest test of every GoogleTest suite of a test program: the test runs the program on
# that suite alone (--gtest_filter=Suite.*), so the tests of a suite share one process, one hidden
# window and whatever the suite sets up once (a playthrough played once for all its checks), while
# the suites still run side by side. Included by ctest (TEST_INCLUDE_FILES) with:
#   ZV_PROGRAM      the test program
#   ZV_SUITE_LIST   the file of ctest commands written here (again whenever the program is newer)
#   ZV_TEST_PREFIX  the tests' names are <prefix>/<suite>; also their label
#   ZV_TEST_TIMEOUT seconds for one suite
#   ZV_TEST_WORKDIR the folder the suites run in
#   ZV_SUITE_COSTS  a file of "<name> <seconds>" lines: what each suite took in a checked run, so
#                   that ctest starts the long ones first (a suite not named there costs nothing)
if(NOT EXISTS "${ZV_PROGRAM}")
  add_test("${ZV_TEST_PREFIX}/NOT_BUILT" "${ZV_PROGRAM}")
  return()
endif()

if(NOT EXISTS "${ZV_SUITE_LIST}" OR "${ZV_PROGRAM}" IS_NEWER_THAN "${ZV_SUITE_LIST}"
   OR "${ZV_SUITE_COSTS}" IS_NEWER_THAN "${ZV_SUITE_LIST}")
  execute_process(COMMAND "${ZV_PROGRAM}" --gtest_list_tests
                  WORKING_DIRECTORY "${ZV_TEST_WORKDIR}"
                  OUTPUT_VARIABLE listing
                  RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "${ZV_PROGRAM} --gtest_list_tests failed (${listed}):\n${listing}")
  endif()
  # A suite's line starts in the first column ("Suite." or "Prefix/Suite.  # TypeParam = ...");
  # its tests' lines are indented. Characters that would cut or join CMake's list items go first.
  string(REGEX REPLACE "[][;\\]" "_" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  if(EXISTS "${ZV_SUITE_COSTS}")
    file(STRINGS "${ZV_SUITE_COSTS}" cost_lines REGEX "^[^# ]+ +[0-9.]+$")
    foreach(cost_line IN LISTS cost_lines)
      string(REGEX MATCH "^([^ ]+) +([0-9.]+)$" unused "${cost_line}")
      set("cost_of_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
    endforeach()
  endif()
  set(commands "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.")
      set(suite "${CMAKE_MATCH_1}")
      set(name "${ZV_TEST_PREFIX}/${suite}")
      set(cost 0)
      if(DEFINED "cost_of_${name}")
        set(cost "${cost_of_${name}}")
      endif()
      string(APPEND commands
             "add_test([==[${name}]==] [==[${ZV_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
             "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${ZV_TEST_TIMEOUT} COST ${cost} LABELS ${ZV_TEST_PREFIX} "
             "WORKING_DIRECTORY [==[${ZV_TEST_WORKDIR}]==])\n")
    endif()
  endforeach()
  file(WRITE "${ZV_SUITE_LIST}" "${commands}")
endif()
include("${ZV_SUITE_LIST}")

# Runs one disabled test of a test program that ends its process on purpose and checks that the
# run fails and names the test.
#   PROGRAM  the test program   TEST  the test (Suite.Name)   SAYS  what the program must print
execute_process(COMMAND "${PROGRAM}" --gtest_also_run_disabled_tests "--gtest_filter=${TEST}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
if(result EQUAL 0)
  message(FATAL_ERROR "${TEST} ended its process, yet the run succeeded:\n${out}${err}")
endif()
string(FIND "${out}${err}" "${SAYS} ${TEST}" at)
if(at LESS 0)
  message(FATAL_ERROR "the run of ${TEST} did not say \"${SAYS} ${TEST}\":\n${out}${err}")
endif()
message(STATUS "${TEST}: ${result}, named")

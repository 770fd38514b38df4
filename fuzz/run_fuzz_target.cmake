# One fuzz run as the test command makes it (cmake -P, from ctest):
#   1. the target writes its seed corpus with the game's own writers into WORK/seeds;
#   2. libFuzzer runs RUNS inputs from the fixed SEED, starting from those seeds; new inputs go to
#      WORK/corpus, a failing input to WORK/artifacts/.
# WORK is emptied first, so every run starts from the same corpus and makes the same inputs.
# Arguments (-D): TARGET WORK RUNS SEED MAX_TIME TIMEOUT RSS_MB MALLOC_MB.
foreach(arg TARGET WORK RUNS SEED MAX_TIME TIMEOUT RSS_MB MALLOC_MB)
  if(NOT DEFINED ${arg})
    message(FATAL_ERROR "run_fuzz_target.cmake: -D${arg}= is missing")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/seeds" "${WORK}/corpus" "${WORK}/artifacts")

execute_process(COMMAND "${CMAKE_COMMAND}" -E env "ZV_FUZZ_WRITE_SEEDS=${WORK}/seeds" "${TARGET}"
                RESULT_VARIABLE seeds_result)
file(GLOB seeds "${WORK}/seeds/*")
list(LENGTH seeds seed_count)
if(NOT seeds_result EQUAL 0 OR seed_count EQUAL 0)
  message(FATAL_ERROR "${TARGET} could not write its seed corpus (exit ${seeds_result}, ${seed_count} seeds)")
endif()

# Heap and stack addresses reach libFuzzer through the compare tracing (a pointer compared with an
# end pointer) and steer its mutations: with address randomisation off, the same seed makes the
# same inputs. Where the machine does not allow that (some containers), the run goes on without.
set(no_aslr)
execute_process(COMMAND uname -m OUTPUT_VARIABLE machine OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE uname_result)
if(uname_result EQUAL 0)
  execute_process(COMMAND setarch "${machine}" -R true RESULT_VARIABLE setarch_result OUTPUT_QUIET ERROR_QUIET)
  if(setarch_result EQUAL 0)
    set(no_aslr setarch "${machine}" -R)
  endif()
endif()
if(NOT no_aslr)
  message(WARNING "address randomisation stays on: the run may not repeat its inputs exactly")
endif()

# -reload=0: the corpus folder is this run's own, there is nothing to pick up from it.
# -close_fd_mask=3 keeps the readers' own stderr lines (one per bad file) out of the log;
# libFuzzer and the sanitizers still report on a copy of stderr.
execute_process(COMMAND ${no_aslr} "${TARGET}" -seed=${SEED} -runs=${RUNS} -max_total_time=${MAX_TIME}
                        -timeout=${TIMEOUT} -rss_limit_mb=${RSS_MB} -malloc_limit_mb=${MALLOC_MB}
                        -len_control=0 -reload=0 -close_fd_mask=3 -print_final_stats=1
                        "-artifact_prefix=${WORK}/artifacts/" "${WORK}/corpus" "${WORK}/seeds"
                RESULT_VARIABLE fuzz_result
                OUTPUT_VARIABLE fuzz_log
                ERROR_VARIABLE fuzz_log)
file(WRITE "${WORK}/fuzz.log" "${fuzz_log}")
message("${fuzz_log}")

if(NOT fuzz_result EQUAL 0)
  file(GLOB artifacts "${WORK}/artifacts/*")
  message(FATAL_ERROR "${TARGET} failed (exit ${fuzz_result}); the input is kept: ${artifacts}\n"
                      "Reproduce: ${TARGET} <input> (under xvfb-run, with the UBSAN_OPTIONS of this test)")
endif()

string(REGEX MATCH "Done ([0-9]+) runs" done "${fuzz_log}")
if(done AND CMAKE_MATCH_1 LESS RUNS)
  message(WARNING "the time guard of ${MAX_TIME} s stopped the run after ${CMAKE_MATCH_1} of ${RUNS} inputs")
endif()

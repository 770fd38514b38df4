#!/usr/bin/env bash
# Installs what is missing, then builds and tests twice, each time under a virtual X server with
# OpenAL's silent output:
#   build/           the normal build, every test;
#   build-sanitize/  clang with AddressSanitizer and UndefinedBehaviorSanitizer: every test again,
#                    and each fuzz target of fuzz/ for its fixed number of inputs (ctest -L fuzz).
# Fails when either run has a failing test; the second runs even when the first failed.
#
# Each GoogleTest suite is one ctest test (one process: a playthrough or scene is played once for
# all its checks), and ctest starts the long suites first (tests/support/suite_costs.txt).
# A whole run from a fresh clone, builds included (README.md, "Tests", has the parts): 39.7 minutes
# on 2 cores (taskset -c 0,1); 487 tests in the normal build (10.4 minutes of it, beside the checked
# build's compile), 496 with the fuzz targets in the checked build (16.8 minutes).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
zv_install_packages $zv_test_packages

run_tests() {
    (cd "$1" && ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" \
        ctest --output-on-failure -j "$(nproc)")
}

status=0

# Line tables are all a test run needs of the debug information (a crash's stack names its lines);
# the full information made a quarter of the normal build's compile time.
line_tables=("-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_BUILD_TESTS=ON "${line_tables[@]}"
cmake --build build

# The checked build compiles while the normal build's tests run: the tests leave cores idle in
# their long single-process suites, and nothing in them depends on the machine's speed. Its
# compiler output goes to build-sanitize.log, shown when it fails.
(cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_BUILD_TESTS=ON \
    -DZV_SANITIZE=ON -DZV_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ &&
    cmake --build build-sanitize) >build-sanitize.log 2>&1 &
checked_build=$!

run_tests build || status=1

if ! wait "$checked_build"; then
    cat build-sanitize.log
    echo "The checked build failed." >&2
    exit 1
fi
# Every UBSan report stops the test that made it (the fuzz tests add their own suppressions).
# LeakSanitizer stays off: its thread-stopping tracer crashed at exit among Mesa's render threads.
(export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=0 &&
    run_tests build-sanitize) || status=1

exit "$status"

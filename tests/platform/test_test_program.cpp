// Tests that end their process on purpose, for the checks that a test program names the test that
// took it down (tests/support/expect_named_death.cmake runs each alone; they are disabled, so no
// suite run meets them).
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>

namespace zv {
namespace test_test_program {

TEST(TestProgramDeaths, DISABLED_ASegmentationFault) { raise(SIGSEGV); }

TEST(TestProgramDeaths, DISABLED_AnExitInTheMiddle) { std::exit(0); }

}  // namespace test_test_program
}  // namespace zv

// Counts the allocations made through operator new in this test program, so that a test can
// check that a pass allocates nothing.
#pragma once

namespace zv::test {

// Allocations through operator new on the calling thread since it started.
long long allocations_so_far();

}  // namespace zv::test

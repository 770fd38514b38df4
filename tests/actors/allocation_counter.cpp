// The replaceable global operator new of this test program, counting each call. The array and
// aligned forms fall back on these, or on the library's own, as the language lets them.
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread: the audio mixer and the GL driver allocate on threads of their own at any moment,
// and a test asks only about what its own thread did.
thread_local long long allocations = 0;

}  // namespace

namespace zv::test {

long long allocations_so_far() { return allocations; }

}  // namespace zv::test

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

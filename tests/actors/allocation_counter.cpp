// The replaceable global operator new of this test program, counting each call. Every plain and
// array form of new and delete is replaced together, so that what one allocates the other frees
// (the sanitizers check the pairs); the aligned forms stay the library's own, in pairs as well.
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread: the audio mixer and the GL driver allocate on threads of their own at any moment,
// and a test asks only about what its own thread did.
thread_local long long allocations = 0;

void* counted_allocation(std::size_t size) {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

namespace zv::test {

long long allocations_so_far() { return allocations; }

}  // namespace zv::test

void* operator new(std::size_t size) {
    if (void* p = counted_allocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = counted_allocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted_allocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted_allocation(size); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

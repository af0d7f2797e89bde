#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SKYFIRE_TEST_COUNTS_ALLOCATIONS 0
#else
#define SKYFIRE_TEST_COUNTS_ALLOCATIONS 1
#endif

namespace sf::test {
namespace {
std::atomic<long> g_Allocations{0};
}

bool AllocationCounting() { return SKYFIRE_TEST_COUNTS_ALLOCATIONS != 0; }
long AllocationCount() { return g_Allocations.load(std::memory_order_relaxed); }

}  // namespace sf::test

#if SKYFIRE_TEST_COUNTS_ALLOCATIONS
// Kept out of line: inlined, GCC takes the malloc/free pairs for a mismatch with new/delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    sf::test::g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return ::operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

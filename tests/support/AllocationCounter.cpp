#include "support/AllocationCounter.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SKYFIRE_TEST_COUNTS_ALLOCATIONS 0
#else
#define SKYFIRE_TEST_COUNTS_ALLOCATIONS 1
// The benchmarks' counting operator new and delete, for the whole test program.
#include "bench/support/CountingAllocator.h"
#endif

namespace sf::test {

bool AllocationCounting() { return SKYFIRE_TEST_COUNTS_ALLOCATIONS != 0; }

long AllocationCount() {
#if SKYFIRE_TEST_COUNTS_ALLOCATIONS
    return bench::AllocationCount();
#else
    return 0;
#endif
}

}  // namespace sf::test

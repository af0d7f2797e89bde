// Counts every heap allocation of the benchmark program that includes it (include it in the
// program's one source file): the allocation benchmarks read AllocationCount() around a warm
// loop to prove it takes nothing from the heap.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> g_Allocations{0};
inline long AllocationCount() { return g_Allocations.load(std::memory_order_relaxed); }
// Set by AllocationTrace while it records; null (one relaxed load) otherwise.
inline std::atomic<void (*)(std::size_t)> g_AllocationHook{nullptr};
}  // namespace bench

// Kept out of line: inlined, GCC takes the malloc/free pairs for a mismatch with new/delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    bench::g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (auto hook = bench::g_AllocationHook.load(std::memory_order_relaxed)) hook(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return ::operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// Where a warm loop still allocates: with SKYFIRE_ALLOC_TRACE=1 in the environment, the
// allocations counted between Start() and Stop() (as many spans as the loop needs) are grouped
// by call stack and printed to standard error by Report(), most frequent first, one "module 0xoffset" line per frame; resolve them with
//   addr2line -Cfpi -e MODULE 0xOFFSET
// Without the variable the calls do nothing, so the measure itself is untouched. Include it
// after CountingAllocator.h, in the benchmark's one source file.
#pragma once

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/support/CountingAllocator.h"

namespace bench {

class AllocationTrace {
public:
    static void Start() {
        static const bool wanted = [] {
            const char* on = std::getenv("SKYFIRE_ALLOC_TRACE");
            return on && *on && std::strcmp(on, "0") != 0;
        }();
        if (!wanted) return;
        // backtrace() loads its unwinder on first use, which allocates: do it before recording.
        void* warm[4];
        backtrace(warm, 4);
        g_AllocationHook.store(&Record, std::memory_order_relaxed);
    }

    static void Stop() { g_AllocationHook.store(nullptr, std::memory_order_relaxed); }

    // Prints what was recorded since the last report and forgets it.
    static void Report(const char* label) {
        Stop();
        if (Used() == 0 && !Overflow()) return;
        Site* sites = Sites();
        int& used = Used();
        std::sort(sites, sites + used, [](const Site& a, const Site& b) { return a.count > b.count; });
        long total = 0;
        for (int i = 0; i < used; ++i) total += sites[i].count;
        std::fprintf(stderr, "allocation trace %s: %ld allocations at %d call stacks%s\n", label, total, used,
                     Overflow() ? " (table full, some not listed)" : "");
        for (int i = 0; i < used; ++i) {
            std::fprintf(stderr, "-- %ld allocations (last %zu bytes)\n", sites[i].count, sites[i].lastSize);
            for (int f = 0; f < sites[i].depth; ++f) {
                Dl_info info{};
                const auto address = reinterpret_cast<std::uintptr_t>(sites[i].frames[f]);
                if (dladdr(sites[i].frames[f], &info) && info.dli_fname) {
                    // Return addresses point past the call: one byte back lands inside it.
                    std::fprintf(stderr, "   %s 0x%zx\n", info.dli_fname,
                                 static_cast<std::size_t>(address - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1));
                } else {
                    std::fprintf(stderr, "   ? 0x%zx\n", static_cast<std::size_t>(address));
                }
            }
        }
        used = 0;
        Overflow() = false;
    }

private:
    static constexpr int kDepth = 24;
    static constexpr int kSites = 1024;
    struct Site {
        void* frames[kDepth];
        int depth;
        long count;
        std::size_t lastSize;
    };
    // Fixed tables: the recorder must not allocate itself.
    static Site* Sites() {
        static Site sites[kSites];
        return sites;
    }
    static int& Used() {
        static int used = 0;
        return used;
    }
    static bool& Overflow() {
        static bool overflow = false;
        return overflow;
    }
    static std::atomic_flag& Lock() {
        static std::atomic_flag lock = ATOMIC_FLAG_INIT;
        return lock;
    }

    static void Record(std::size_t size) {
        thread_local bool inside = false;
        if (inside) return;
        inside = true;
        void* frames[kDepth + 2];
        // The first two frames are this recorder and operator new.
        const int depth = std::max(0, backtrace(frames, kDepth + 2) - 2);
        while (Lock().test_and_set(std::memory_order_acquire)) {
        }
        Site* sites = Sites();
        int& used = Used();
        int i = 0;
        for (; i < used; ++i)
            if (sites[i].depth == depth && std::equal(frames + 2, frames + 2 + depth, sites[i].frames)) break;
        if (i == used) {
            if (used < kSites) {
                std::copy(frames + 2, frames + 2 + depth, sites[i].frames);
                sites[i].depth = depth;
                sites[i].count = 0;
                ++used;
            } else {
                Overflow() = true;
                i = -1;
            }
        }
        if (i >= 0) {
            ++sites[i].count;
            sites[i].lastSize = size;
        }
        Lock().clear(std::memory_order_release);
        inside = false;
    }
};

}  // namespace bench

#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace sf {
namespace {

// Blocks up to kLargest bytes come in 16-byte size classes, carved from 1 MB slabs and
// recycled through one free list per class; larger ones go to malloc. Each block starts
// with a 16-byte header naming its class, so alignment stays at 16.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGranule + 1;
constexpr std::size_t kSlabBytes = 1 << 20;
constexpr std::uint32_t kLargeClass = 0xFFFFFFFFu;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::array<FreeBlock*, kClasses> free{};
    char* slab = nullptr;      // the slab being carved
    std::size_t slabUsed = kSlabBytes;
    std::size_t systemAllocations = 0;
    bool installed = false;
};

Pool& ThePool() {
    static Pool pool;  // trivially destroyed: still usable if Bullet frees late at exit
    return pool;
}

void* Allocate(std::size_t size) {
    Pool& pool = ThePool();
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls >= kClasses) {
        ++pool.systemAllocations;
        auto* block = static_cast<char*>(std::malloc(size + kHeader));
        if (!block) return nullptr;
        *reinterpret_cast<std::uint32_t*>(block) = kLargeClass;
        return block + kHeader;
    }
    if (FreeBlock* reused = pool.free[cls]) {
        pool.free[cls] = reused->next;
        return reused;
    }
    const std::size_t bytes = kHeader + cls * kGranule;
    if (pool.slabUsed + bytes > kSlabBytes) {
        ++pool.systemAllocations;
        pool.slab = static_cast<char*>(std::malloc(kSlabBytes));  // slabs live as long as the program
        if (!pool.slab) return nullptr;
        pool.slabUsed = 0;
    }
    char* block = pool.slab + pool.slabUsed;
    pool.slabUsed += bytes;
    *reinterpret_cast<std::uint32_t*>(block) = static_cast<std::uint32_t>(cls);
    return block + kHeader;
}

void Release(void* memory) {
    if (!memory) return;
    char* block = static_cast<char*>(memory) - kHeader;
    const std::uint32_t cls = *reinterpret_cast<std::uint32_t*>(block);
    if (cls == kLargeClass) {
        std::free(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(memory);
    Pool& pool = ThePool();
    freed->next = pool.free[cls];
    pool.free[cls] = freed;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

void BulletMemory::Install() {
    Pool& pool = ThePool();
    if (!kPooled || pool.installed) return;
    pool.installed = true;
    btAlignedAllocSetCustom(&Allocate, &Release);
}

bool BulletMemory::pooled() { return ThePool().installed; }

std::size_t BulletMemory::systemAllocations() { return ThePool().systemAllocations; }

}  // namespace sf

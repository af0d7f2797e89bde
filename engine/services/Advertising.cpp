/*
 * Keeps one process-wide advertising provider behind a mutex. Asking for it with none set makes a
 * desktop one and keeps it, so later callers share it.
 */
#include "engine/services/Advertising.h"

#include <mutex>

#include "engine/services/DesktopAdvertising.h"

namespace sf {
namespace {

struct Slot {
    std::mutex mutex;
    std::shared_ptr<Advertising> provider;
};

Slot& CurrentSlot() {
    static Slot slot;
    return slot;
}

}  // namespace

std::shared_ptr<Advertising> Advertising::Current() {
    Slot& slot = CurrentSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.provider) slot.provider = std::make_shared<DesktopAdvertising>();
    return slot.provider;
}

std::shared_ptr<Advertising> Advertising::SetCurrent(std::shared_ptr<Advertising> provider) {
    Slot& slot = CurrentSlot();
    std::lock_guard lock(slot.mutex);
    // After the swap the parameter holds the previous provider, null if there was none.
    std::swap(slot.provider, provider);
    return provider;
}

}  // namespace sf

#include "engine/services/Analytics.h"

#include <mutex>

#include "engine/services/FileAnalytics.h"
#include "engine/storage/PreferenceStore.h"

namespace sf {
namespace {

struct Slot {
    std::mutex mutex;
    std::shared_ptr<Analytics> service;
};

Slot& CurrentSlot() {
    static Slot slot;
    return slot;
}

}  // namespace

std::shared_ptr<Analytics> Analytics::Current() {
    Slot& slot = CurrentSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.service) slot.service = std::make_shared<FileAnalytics>(FileAnalytics::BesideStore(PreferenceStore::Current()));
    return slot.service;
}

std::shared_ptr<Analytics> Analytics::SetCurrent(std::shared_ptr<Analytics> service) {
    Slot& slot = CurrentSlot();
    std::lock_guard lock(slot.mutex);
    std::swap(slot.service, service);
    return service;
}

}  // namespace sf

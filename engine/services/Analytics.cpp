/*
 * Hands out the analytics service under a mutex: the one that was set or, failing that, a
 * file-based one kept in the same slot.
 */
#include "engine/services/Analytics.h"

#include <mutex>

#include "engine/services/FileAnalytics.h"
#include "engine/storage/PreferenceStore.h"

namespace sf {
namespace {

struct Slot {
    std::mutex mutex;
    std::shared_ptr<Analytics> service;
    // Used while no service is set; remade when the current store moves elsewhere.
    std::shared_ptr<FileAnalytics> beside;
};

Slot& CurrentSlot() {
    static Slot slot;
    return slot;
}

}  // namespace

std::shared_ptr<Analytics> Analytics::Current() {
    Slot& slot = CurrentSlot();
    std::lock_guard lock(slot.mutex);
    if (slot.service) return slot.service;
    std::filesystem::path file = FileAnalytics::BesideStore(PreferenceStore::Current());
    // The path is worked out on every call, but the object is replaced only when that path
    // differs. Callers holding the old one keep it alive.
    if (!slot.beside || slot.beside->File() != file) slot.beside = std::make_shared<FileAnalytics>(std::move(file));
    return slot.beside;
}

std::shared_ptr<Analytics> Analytics::SetCurrent(std::shared_ptr<Analytics> service) {
    Slot& slot = CurrentSlot();
    std::lock_guard lock(slot.mutex);
    // Setting null brings the file-based fallback back into use.
    std::swap(slot.service, service);
    return service;
}

}  // namespace sf

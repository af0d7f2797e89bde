#include "game/core/Pool.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/UiGraphic.h"
#include "game/core/PoolItem.h"

namespace game {

// ---------------------------------------------------------------- queue

sf::SceneObject* Pool::Queue::operator[](std::size_t index) const {
    if (index >= m_Count) return nullptr;
    return m_Slots[(m_Head + index) % m_Slots.size()].get();
}

bool Pool::Queue::Contains(const sf::SceneObject* object) const {
    if (!object) return false;
    // The waiting run is m_Head.. to the end of storage, then wraps to the start: two plain scans.
    const sf::ObjectId id = object->id();
    const std::size_t firstRun = std::min(m_Count, m_Slots.size() - m_Head);
    for (std::size_t i = m_Head; i < m_Head + firstRun; ++i) {
        if (m_Slots[i].id() == id) return true;
    }
    for (std::size_t i = 0; i < m_Count - firstRun; ++i) {
        if (m_Slots[i].id() == id) return true;
    }
    return false;
}

void Pool::Queue::Reserve(std::size_t capacity) {
    if (capacity <= m_Slots.size()) return;
    std::vector<sf::Ref<sf::SceneObject>> slots(capacity);
    for (std::size_t i = 0; i < m_Count; ++i) slots[i] = m_Slots[(m_Head + i) % m_Slots.size()];
    m_Slots = std::move(slots);
    m_Head = 0;
}

void Pool::Queue::Enqueue(sf::SceneObject& object) {
    if (m_Count == m_Slots.size()) Reserve(std::max<std::size_t>(8, m_Slots.size() * 2));
    m_Slots[(m_Head + m_Count) % m_Slots.size()] = &object;
    ++m_Count;
}

sf::Ref<sf::SceneObject> Pool::Queue::Dequeue() {
    sf::Ref<sf::SceneObject> front = m_Slots[m_Head];
    m_Slots[m_Head].reset();
    m_Head = (m_Head + 1) % m_Slots.size();
    --m_Count;
    return front;
}

void Pool::Queue::Clear() {
    for (auto& slot : m_Slots) slot.reset();
    m_Head = 0;
    m_Count = 0;
}

// ---------------------------------------------------------------- pool

void Pool::Initialize(sf::SceneObject* prefab, int preloadAmount) {
    if (m_IsInitialized) {
        sf::Log::Error("GameObjectPool has already been initialized !");
        return;
    }
    const std::size_t count = static_cast<std::size_t>(std::max(preloadAmount, 0));
    m_GameObjectQueue.Reserve(count);
    m_Prefab = prefab;
    for (std::size_t i = 0; i < count; ++i) {
        PoolItem* copy = MakeCopy();
        if (!copy) break;
        Prewarm(*copy);
    }
    m_IsInitialized = true;
}

void Pool::PreloadUpTo(int copies) {
    if (copies > 0) m_GameObjectQueue.Reserve(static_cast<std::size_t>(copies));
    while (m_HitstoryCounter < copies) {
        PoolItem* copy = MakeCopy();
        if (!copy) return;
        Prewarm(*copy);
    }
}

void Pool::PreloadWaiting(int copies) {
    if (copies <= 0) return;
    m_GameObjectQueue.Reserve(static_cast<std::size_t>(m_HitstoryCounter + copies));
    while (m_GameObjectQueue.size() < static_cast<std::size_t>(copies)) {
        PoolItem* copy = MakeCopy();
        if (!copy) return;
        Prewarm(*copy);
    }
}

void Pool::Prewarm(PoolItem& copy) {
    // Started now, while the scene loads, if its kind asks: a fighter's first start builds
    // what it keeps (systems, owned materials, effect pools), which the battle must not pay for.
    sf::SceneObject& object = copy.object();
    if (copy.StartsWhilePreloaded()) {
        const sf::Random::Hold hold;
        world().Prewarm(object);
    }
    // A start that destroyed or recycled its own copy leaves nothing to queue.
    if (!object.isDestroyed() && !m_GameObjectQueue.Contains(&object)) m_GameObjectQueue.Enqueue(object);
}

PoolItem* Pool::MakeCopy() {
    sf::SceneObject* prefab = m_Prefab.get();
    if (!prefab) {
        sf::Log::Error("The Pool {0} has no prefab to copy", name());
        return nullptr;
    }
    PoolItem* original = prefab->GetComponent<PoolItem>();
    if (!original) {
        sf::Log::Error("The prefab {0} has no PoolItem and can not be pooled", prefab->name());
        return nullptr;
    }
    // Making a copy draws nothing from the game's random source (its effects seed themselves
    // as it comes alive): a seeded battle plays the same whatever the pools' sizes.
    const sf::Random::Hold hold;
    PoolItem* copy = world().Instantiate(*original);
    if (!copy) return nullptr;  // it removed itself while it came alive
    // A marker's hidden parts (a blink, a label) are not created with it: give them their
    // mesh storage too, before the copy waits.
    sf::PrepareGraphics(copy->object());
    ++m_HitstoryCounter;
    copy->Initialize(fmt::format("{0}{1}", copy->object().name(), m_HitstoryCounter), &transform(), this);
    return copy;
}

sf::SceneObject* Pool::SpawnGameObjectPoolItem(const sf::Vec3& position, const sf::Quat& rotation) {
    PoolItem* item = nullptr;
    // A waiting copy destroyed by someone else reads as none: pass over it.
    while (!item && !m_GameObjectQueue.empty()) {
        if (sf::SceneObject* waiting = m_GameObjectQueue.Dequeue().get()) item = waiting->GetComponent<PoolItem>();
    }
    if (!item) item = MakeCopy();
    if (!item) return nullptr;
    sf::SceneObject& spawned = item->object();
    item->Reuse(position, rotation);
    return &spawned;
}

void Pool::PoolOnDestroy() {
    m_Prefab.reset();
    m_HitstoryCounter = 0;
    for (std::size_t i = 0; i < m_GameObjectQueue.size(); ++i) {
        if (sf::SceneObject* waiting = m_GameObjectQueue[i]) world().Destroy(waiting);
    }
    m_GameObjectQueue.Clear();
}

}  // namespace game

/*
 * Moves a copy between its two states: Initialize parks it, Reuse sends it out and Recycle brings
 * it back to the queue of the pool stored by Initialize.
 */
#include "game/core/PoolItem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/Pool.h"

namespace game {

game::Pool* PoolItem::Pool() const { return m_Pool.get(); }

void PoolItem::Initialize(const std::string& name, sf::Transform* transformParent, game::Pool* pool) {
    object().SetName(name);
    transform().SetParent(transformParent);
    m_Pool = pool;
    m_IsInPool = true;
    object().SetActive(false);
}

void PoolItem::Reuse(const sf::Vec3& position, const sf::Quat& rotation) {
    transform().SetPositionAndRotation(position, rotation);
    transform().SetParent(nullptr);
    m_IsInPool = false;
    object().SetActive(true);
}

void PoolItem::Recycle() {
    game::Pool* pool = m_Pool.get();
    if (!pool) {
        sf::Log::Error("The poolItem {0} has no Pool to be recycled to", name());
        return;
    }
    // The flag also catches a second Recycle from a disable handler of the first one.
    if (m_IsInPool || pool->GameObjectQueue().Contains(&object())) {
        sf::Log::Error("This poolItem has already been recycle !");
        return;
    }
    transform().SetParent(&pool->transform());
    m_IsInPool = true;
    object().SetActive(false);
    // Queued only after SetActive(false) has run the disable handlers, so a spawn made from one of
    // them can't take this copy while it is still being switched off.
    pool->Enqueue(object());
}

}  // namespace game

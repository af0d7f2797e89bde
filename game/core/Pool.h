// Keeps inactive copies of one template and hands them out again instead of making new ones.
// Copies are made on demand without limit; once the pool holds enough, spawning and
// recycling allocate nothing. The pool knows only its waiting copies: a copy that is out is
// tied to it through its own PoolItem.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class PoolItem;

class Pool : public sf::Component {
public:
    // The waiting copies, oldest first: a ring over storage that only ever grows, so a pool
    // at its working size enqueues and dequeues without allocating.
    class Queue {
    public:
        std::size_t size() const { return m_Count; }
        bool empty() const { return m_Count == 0; }
        sf::SceneObject* operator[](std::size_t index) const;  // 0 is the oldest
        bool Contains(const sf::SceneObject* object) const;    // a linear search

    private:
        friend class Pool;
        void Reserve(std::size_t capacity);
        void Enqueue(sf::SceneObject& object);
        sf::Ref<sf::SceneObject> Dequeue();
        void Clear();

        std::vector<sf::Ref<sf::SceneObject>> m_Slots;
        std::size_t m_Head = 0;
        std::size_t m_Count = 0;
    };

    // Remembers the template and makes preloadAmount waiting copies. Once per pool.
    void Initialize(sf::SceneObject* prefab, int preloadAmount);
    // Makes waiting copies until the pool has made `copies` in all: a scene that knows how
    // many it will need at once pays for them while it loads, not in the middle of a battle.
    void PreloadUpTo(int copies);
    // Makes copies until `copies` wait: for a pool whose copies are partly out from the start
    // (missiles hung on fighters waiting in their own pool).
    void PreloadWaiting(int copies);
    // The oldest waiting copy, or a new one when none waits, placed and active.
    sf::SceneObject* SpawnGameObjectPoolItem(const sf::Vec3& position, const sf::Quat& rotation);
    // Destroys every waiting copy and forgets the template.
    void PoolOnDestroy();

    const Queue& GameObjectQueue() const { return m_GameObjectQueue; }
    sf::SceneObject* Prefab() const { return m_Prefab.get(); }
    int HitstoryCounter() const { return m_HitstoryCounter; }
    bool IsInitialized() const { return m_IsInitialized; }

private:
    friend class PoolItem;
    // A counted, named copy parked under this pool (not queued), or none when it cannot be made.
    PoolItem* MakeCopy();
    // Runs a fresh copy's first moments and queues it.
    void Prewarm(PoolItem& copy);
    void Enqueue(sf::SceneObject& object) { m_GameObjectQueue.Enqueue(object); }

    sf::Ref<sf::SceneObject> m_Prefab;
    int m_HitstoryCounter = 0;
    bool m_IsInitialized = false;
    Queue m_GameObjectQueue;
};

}  // namespace game

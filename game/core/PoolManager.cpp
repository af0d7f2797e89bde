/*
 * Maps each template's PoolItem to the Pool that copies it, and creates and tears down those
 * pools. Lookups go through Find, which drops an entry whose pool object has been destroyed, so
 * GetPool_AutoCreate can then build a replacement. Creation goes through CreatePool, both for the
 * entries listed at start-up and for later requests. Tear-down depends on order: copies that are
 * out must be back in their queues before the pools are emptied.
 */
#include "game/core/PoolManager.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {
namespace {

std::string TemplateName(const PoolItem* poolItem) { return poolItem ? poolItem->name() : std::string("null"); }

}  // namespace

PoolManager* PoolManager::GetInstance() { return ms_Instance.get(); }

void PoolManager::OnCreated() {
    ms_Instance = this;
    // By index over the entries listed now: a copy made here may ask for a pool of its own,
    // which appends to the list.
    const std::size_t listed = poolItemInfoList.size();
    for (std::size_t i = 0; i < listed; ++i) {
        // Copied by value: CreatePool below can lead to a push_back on this list, and a
        // reallocation would leave a reference dangling.
        const PoolItemInfo info = poolItemInfoList[i];
        PoolItem* poolItem = info.poolItem.get();
        if (!poolItem) {
            sf::Log::Error("PoolManager can not create a Pool for an empty poolItem (entry {0})", i);
            continue;
        }
        // The first pool made for a template wins. Two entries with initNum 5 and 20 give one pool
        // preloaded with 5, and a pool that an earlier entry's copies requested keeps its
        // autoPreloadNum copies.
        if (Find(poolItem)) {
            sf::Log::Error("PoolManager has already created the Pool which name is : {0} Pool", poolItem->name());
            continue;
        }
        CreatePool(*poolItem, info.initNum);
    }
}

Pool* PoolManager::GetPool_AutoCreate(PoolItem* poolItem) {
    if (!poolItem) {
        sf::Log::Error("GetPool_AutoCreate():The poolItem can not be null");
        return nullptr;
    }
    if (Pool* pool = Find(poolItem)) return pool;
    poolItemInfoList.push_back(PoolItemInfo{poolItem, autoPreloadNum});
    return CreatePool(*poolItem, autoPreloadNum);
}

Pool* PoolManager::GetPool(PoolItem* poolItem) {
    if (Pool* pool = Find(poolItem)) return pool;
    sf::Log::Error("GetPool():There is no named {0} Pool in m_PoolsDictionary", TemplateName(poolItem));
    return nullptr;
}

bool PoolManager::HasPool(PoolItem* poolItem) const {
    if (!poolItem) return false;
    auto it = m_PoolsDictionary.find(sf::Ref<PoolItem>(poolItem));
    // A destroyed pool counts as absent here too, but its entry stays in the map because this
    // method is const.
    return it != m_PoolsDictionary.end() && it->second;
}

Pool* PoolManager::Find(PoolItem* poolItem) {
    if (!poolItem) return nullptr;
    auto it = m_PoolsDictionary.find(sf::Ref<PoolItem>(poolItem));
    if (it == m_PoolsDictionary.end()) return nullptr;
    if (Pool* pool = it->second.get()) return pool;
    // Its object was destroyed by someone else: the template has no pool any more.
    m_PoolsDictionary.erase(it);
    return nullptr;
}

Pool* PoolManager::CreatePool(PoolItem& poolItem, int preloadAmount) {
    sf::SceneObject* holder = world().CreateObject(fmt::format("{0} Pool", poolItem.name()), &object());
    Pool* pool = holder->AddComponent<Pool>();
    // Registered before the copies are made, so a copy that asks for its own pool while it
    // comes alive gets this one instead of starting another.
    m_PoolsDictionary[sf::Ref<PoolItem>(&poolItem)] = pool;
    pool->Initialize(&poolItem.object(), preloadAmount);
    return pool;
}

void PoolManager::UnRegist(PoolItem* poolItem) {
    if (m_PoolsDictionary.erase(sf::Ref<PoolItem>(poolItem)) == 0) {
        sf::Log::Error("UnRegist():There is no named {0} Pool in m_PoolsDictionary", TemplateName(poolItem));
    }
}

void PoolManager::DestroyPool(PoolItem* poolItem) {
    Pool* pool = GetPool(poolItem);
    if (!pool) {
        sf::Log::Error("The Pool has already been destroy which name is : {0} Pool", TemplateName(poolItem));
        return;
    }
    // A pool knows just its waiting copies, so those still out are recycled into its queue first;
    // PoolOnDestroy then destroys them with the rest.
    for (PoolItem* item : world().FindObjectsOfType<PoolItem>()) {
        if (item->Pool() == pool && !item->IsInPool()) item->Recycle();
    }
    pool->PoolOnDestroy();
    UnRegist(poolItem);
    world().Destroy(&pool->object());
}

void PoolManager::DestroyAllPools() {
    for (PoolItem* item : world().FindObjectsOfType<PoolItem>()) {
        if (item->Pool() && !item->IsInPool()) item->Recycle();
    }
    // Entries stay in place during the loop and are cleared together afterwards, since erasing the
    // current one would invalidate the iterator.
    for (auto& [poolItem, poolRef] : m_PoolsDictionary) {
        if (Pool* pool = poolRef.get()) {
            pool->PoolOnDestroy();
            world().Destroy(&pool->object());
        }
    }
    m_PoolsDictionary.clear();
}

}  // namespace game

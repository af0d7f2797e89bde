// Owns the battle scene's pools, one per template, keyed by the template's PoolItem. The pools
// listed in poolItemInfoList are made when the manager is created; any other is made on the
// first GetPool_AutoCreate for its template, which is what every user calls when it starts.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Pool.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolItemInfo.h"

namespace game {

class PoolManager : public sf::Component {
public:
    // Pools to make at start-up; pools made on request are appended.
    std::vector<PoolItemInfo> poolItemInfoList;
    // Copies made when a pool is made on request.
    int autoPreloadNum = 10;

    // The manager created last, or none once it is gone.
    static PoolManager* GetInstance();

    Pool* GetPool_AutoCreate(PoolItem* poolItem);
    Pool* GetPool(PoolItem* poolItem);
    bool HasPool(PoolItem* poolItem) const;
    // Tear-down: copies that are out are recycled first, then the pool goes with its copies.
    void DestroyPool(PoolItem* poolItem);
    void DestroyAllPools();

protected:
    void OnCreated() override;

private:
    Pool* Find(PoolItem* poolItem);
    Pool* CreatePool(PoolItem& poolItem, int preloadAmount);
    void UnRegist(PoolItem* poolItem);

    static inline sf::Ref<PoolManager> ms_Instance;
    std::unordered_map<sf::Ref<PoolItem>, sf::Ref<Pool>> m_PoolsDictionary;
};

}  // namespace game

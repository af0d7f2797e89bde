// One pool the manager makes at start-up: the template's PoolItem and how many copies to preload.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/PoolItem.h"

namespace game {

struct PoolItemInfo {
    sf::Ref<PoolItem> poolItem;
    int initNum = 0;
};

}  // namespace game

/*
 * Answers lock questions by scanning the slots on each call, so no separate count can go stale.
 */
#include "game/weapons/MultiTargetStateInfo.h"

#include <algorithm>

namespace game {

// A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
MultiTargetStateInfo::MultiTargetStateInfo(int slotCount)
    : targetStateInfoArray(static_cast<std::size_t>(std::max(slotCount, 0))) {}

int MultiTargetStateInfo::LockedTargetNum() const {
    int n = 0;
    for (const TargetStateInfo& slot : targetStateInfoArray) n += slot.IsLocked() ? 1 : 0;
    return n;
}

bool MultiTargetStateInfo::IsUnitLocked(const sf::SceneObject* unit) const {
    if (!unit) return false;
    for (const TargetStateInfo& slot : targetStateInfoArray) {
        if (slot.IsLocked() && slot.newTarget.get() == unit) return true;
    }
    return false;
}

}  // namespace game

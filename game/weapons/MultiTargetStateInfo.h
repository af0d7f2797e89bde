// The special-missile seeker: one lock slot per special missile, the slot being worked on,
// and where in the in-attack-range list the assignment starts.
#pragma once

#include <vector>

#include "game/weapons/TargetStateInfo.h"

namespace game {

struct MultiTargetStateInfo {
    std::vector<TargetStateInfo> targetStateInfoArray;
    int currentIndex = 0;
    int selectTargetStartIndex = 0;
    bool isAllNewTargetNull = true;

    MultiTargetStateInfo() = default;
    explicit MultiTargetStateInfo(int slotCount);

    int LockedTargetNum() const;
    // Some slot holds `unit` locked.
    bool IsUnitLocked(const sf::SceneObject* unit) const;
};

}  // namespace game

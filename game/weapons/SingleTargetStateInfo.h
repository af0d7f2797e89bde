// The general-missile seeker's one target: which entry of the in-sight list comes next, the
// selected unit, and whether it is in attack range and locked.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

struct SingleTargetStateInfo {
    int currentTargetIndex = 0;
    sf::Ref<sf::SceneObject> target;
    bool isSelectTarget = false;
    bool isTargetInAttackRange = false;
    bool isTargetLocked = false;
};

}  // namespace game

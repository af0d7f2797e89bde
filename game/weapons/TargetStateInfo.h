// One special-missile slot's lock: the target assigned to it this frame, the one being locked
// (or locked), and how far the lock has got.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

struct TargetStateInfo {
    sf::Ref<sf::SceneObject> newTarget;
    sf::Ref<sf::SceneObject> currentTarget;
    bool isLockingCurrentTarget = false;
    bool isLockedCurrentTarget = false;

    // Locked on the target it is still assigned.
    bool IsLocked() const {
        return newTarget && currentTarget == newTarget && !isLockingCurrentTarget && isLockedCurrentTarget;
    }
};

}  // namespace game

/*
 * Copies the local rotation again on each update, and leaves it alone while Parent is empty.
 */
#include "game/missions/FollowParentMovementForFighterPlan.h"

#include "engine/core/SceneObject.h"

namespace game {

void FollowParentMovementForFighterPlan::OnUpdate() {
    if (const sf::SceneObject* parent = Parent.get()) transform().SetLocalRotation(parent->transform().localRotation());
}

}  // namespace game

/*
 * Eases the local position towards finalPosition on each update and restores the starting pose
 * when disabled.
 */
#include "game/hangar/ModelAnimation.h"

#include "engine/core/Transform.h"

namespace game {

void ModelAnimation::OnCreated() { initialPosition = transform().localPosition(); }

void ModelAnimation::OnUpdate() {
    const sf::Vec3 at = transform().localPosition();
    // From 100 units away it moves 15, then 12.75 of the remaining 85.
    transform().SetLocalPosition(at + (finalPosition - at) * 0.15f);
}

void ModelAnimation::OnDisabled() {
    transform().SetLocalPosition(initialPosition);
    if (transform().childCount() > 0) transform().GetChild(0)->SetLocalRotation(sf::math::Identity);
}

}  // namespace game

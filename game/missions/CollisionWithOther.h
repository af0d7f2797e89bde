// The crash detector on the player's aircraft: a trigger that fails the mission the moment it
// touches the terrain, and takes the aircraft out of the physics once it has sat in the blast
// of a tank's missile for more than two physics steps.
#pragma once

#include "engine/core/Component.h"

namespace game {

class CollisionWithOther : public sf::Component {
public:
    int missileCounter = 0;  // physics steps spent touching a tank's missile

protected:
    void OnTriggerBegin(sf::Collider& other) override;
    void OnTriggerStay(sf::Collider& other) override;
    void AddToDigest(sf::StateDigest& digest) const override;
};

}  // namespace game

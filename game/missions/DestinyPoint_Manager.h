// The defended destination: a trigger volume that enemy units must not reach. The first enemy
// to enter it loses the mission outright, and the destination goes out with it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class DestinyPoint_Manager : public sf::Component {
protected:
    void OnTriggerBegin(sf::Collider& other) override;
};

}  // namespace game

// Keeps the range's drones coming: a drone that went down is brought back after a pause.
// It sits on an object of its own, because a downed drone is switched off and runs nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace content {

class TargetDrone;

class DroneField : public sf::Component {
public:
    float respawnDelay = 4;  // seconds a downed drone stays away
    std::vector<sf::Ref<TargetDrone>> drones;

    int DronesUp() const;

protected:
    void OnUpdate() override;
};

}  // namespace content

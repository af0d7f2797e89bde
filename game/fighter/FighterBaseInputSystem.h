// What the rest of the aircraft sees of an input source: four control values in [-1, 1] and
// six callback lists. The keyboard and the on-screen controls both derive from it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class FighterBaseInputSystem : public sf::Component {
public:
    float SpeedControlInput = 0;  // positive: thrust, negative: brake
    float YawInput = 0;
    float PitchInput = 0;
    float RollInput = 0;

    sf::Event<bool> MachineGunEvent;  // every frame, with the fire control's held state
    sf::Event<> LaunchMissileEvent;
    sf::Event<> ChangeTargetEvent;
    sf::Event<> ChangeMissileTypeEvent;
    sf::Event<> ChangeCameraViewEvent;
    sf::Event<> ChangeMapEvent;
};

}  // namespace game

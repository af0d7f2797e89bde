// The F18's moving parts: slats, ailerons, flaps, elevators, rudders and two nozzle rings.
// Braking splays the rudders apart as an air brake and lowers the flaps.
#pragma once

#include "game/fighter/FighterAnimationSystem.h"

namespace game {

class F18AnimationSystem : public FighterAnimationSystem {
public:
    AnimatedPart leftSlat{30}, rightSlat{30};
    AnimatedPart leftAileron{15}, rightAileron{15};
    AnimatedPart leftFlap{20}, rightFlap{20};
    AnimatedPart leftElevator{15}, rightElevator{15};
    AnimatedPart leftRudder{15}, rightRudder{15};
    AnimatedPartArray leftExhaustArray{15}, rightExhaustArray{15};
    float exhaustsAnimationDamping = 5;

protected:
    void AnimateParts(float dt) override;
};

}  // namespace game

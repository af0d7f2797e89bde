// The F35's moving parts: slats, flaperons (flaps that also roll the aircraft), elevators,
// rudders and one nozzle ring.
#pragma once

#include "game/fighter/FighterAnimationSystem.h"

namespace game {

class F35AnimationSystem : public FighterAnimationSystem {
public:
    AnimatedPart leftSlat{30}, rightSlat{30};
    AnimatedPart leftFlap{20}, rightFlap{20};
    AnimatedPart leftElevator{15}, rightElevator{15};
    AnimatedPart leftRudder{15}, rightRudder{15};
    AnimatedPartArray exhaustArray{15};
    float exhaustsAnimationDamping = 5;

protected:
    void AnimateParts(float dt) override;
};

}  // namespace game

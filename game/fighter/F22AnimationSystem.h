// The F22's moving parts: slats, ailerons, flaps, elevators, rudders, thrust-vectoring
// nozzle flaps (up and down, per engine) and the roots of its tail flames.
#pragma once

#include "game/fighter/FighterAnimationSystem.h"

namespace game {

class F22AnimationSystem : public FighterAnimationSystem {
public:
    AnimatedPart leftSlat{30}, rightSlat{30};
    AnimatedPart leftAileron{15}, rightAileron{15};
    AnimatedPart leftFlap{20}, rightFlap{20};
    AnimatedPart leftElevator{15}, rightElevator{15};
    AnimatedPart leftRudder{15}, rightRudder{15};
    AnimatedPart leftEngineUpExhaust{15}, leftEngineDownExhaust{15};
    AnimatedPart rightEngineUpExhaust{15}, rightEngineDownExhaust{15};
    AnimatedPart leftTailFlameRoot{7.5f}, rightTailFlameRoot{7.5f};

protected:
    void AnimateParts(float dt) override;
};

}  // namespace game

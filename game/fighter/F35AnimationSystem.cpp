/*
 * Eases the parts toward targets from the stored inputs, then writes the angles; the flaps are
 * worked out here because they serve both as brake and as roll control.
 */
#include "game/fighter/F35AnimationSystem.h"

#include "engine/core/Math.h"

namespace game {

using sf::math::Clamp;

void F35AnimationSystem::AnimateParts(float dt) {
    const float E = m_EngineInput, R = m_RollInput;
    const float w = wingsAnimationDamping;
    const bool braking = E < 0;

    AnimateSlats(leftSlat, rightSlat, dt);
    if (braking) {
        // Brake 0.5 (E = -0.5) with roll 0.3 gives 0.2 left and 0.8 right, so 4 and 16 degrees of
        // the default 20. The clamp keeps roll from raising a flap while braking.
        leftFlap.MoveToward(leftFlap.maxAngle * Clamp(-R - E, 0.0f, 1.0f), w, dt);
        rightFlap.MoveToward(rightFlap.maxAngle * Clamp(R - E, 0.0f, 1.0f), w, dt);
    } else {
        leftFlap.MoveToward(-leftFlap.maxAngle * R, w, dt);
        rightFlap.MoveToward(rightFlap.maxAngle * R, w, dt);
    }
    AnimateElevators(leftElevator, rightElevator, dt);
    AnimateRudders(leftRudder, rightRudder, dt);
    exhaustArray.MoveToward(braking ? 0.0f : exhaustArray.maxAngle * E, exhaustsAnimationDamping, dt);

    for (const AnimatedPart* p : {&leftSlat, &rightSlat, &leftFlap, &rightFlap, &leftElevator, &rightElevator,
                                  &leftRudder, &rightRudder}) {
        p->Apply();
    }
    exhaustArray.Apply();
}

}  // namespace game

/*
 * Eases the parts toward targets taken from the stored inputs, then writes the angles to the
 * transforms.
 */
#include "game/fighter/F18AnimationSystem.h"

namespace game {

void F18AnimationSystem::AnimateParts(float dt) {
    AnimateSlats(leftSlat, rightSlat, dt);
    AnimateAilerons(leftAileron, rightAileron, dt);
    AnimateBrakeFlaps(leftFlap, rightFlap, dt);
    AnimateElevators(leftElevator, rightElevator, dt);
    AnimateRudders(leftRudder, rightRudder, dt);
    const float E = m_EngineInput;
    const bool braking = E < 0;
    // Thrust 0.6 opens the default 15 degree ring to 9; braking closes it.
    leftExhaustArray.MoveToward(braking ? 0.0f : leftExhaustArray.maxAngle * E, exhaustsAnimationDamping, dt);
    rightExhaustArray.MoveToward(braking ? 0.0f : rightExhaustArray.maxAngle * E, exhaustsAnimationDamping, dt);

    // A part missing from this list would keep easing its angle without its transform ever
    // turning.
    for (const AnimatedPart* p : {&leftSlat, &rightSlat, &leftAileron, &rightAileron, &leftFlap, &rightFlap,
                                  &leftElevator, &rightElevator, &leftRudder, &rightRudder}) {
        p->Apply();
    }
    leftExhaustArray.Apply();
    rightExhaustArray.Apply();
}

}  // namespace game

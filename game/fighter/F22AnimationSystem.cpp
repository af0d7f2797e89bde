/*
 * Eases the shared surfaces through the base class helpers, works out the nozzle flap and tail
 * flame targets here, and only then writes the angles to the transforms.
 */
#include "game/fighter/F22AnimationSystem.h"

namespace game {

void F22AnimationSystem::AnimateParts(float dt) {
    AnimateSlats(leftSlat, rightSlat, dt);
    AnimateAilerons(leftAileron, rightAileron, dt);
    AnimateBrakeFlaps(leftFlap, rightFlap, dt);
    AnimateElevators(leftElevator, rightElevator, dt);
    AnimateRudders(leftRudder, rightRudder, dt);
    const float E = m_EngineInput, P = m_PitchInput;
    const float w = wingsAnimationDamping;
    const bool braking = E < 0;

    // Thrust vectoring: the up and down flaps open with thrust and both follow the pitch.
    const float up = braking ? -P : E * 0.5f - P;
    // With thrust 1 and pitch 0.2, up is 0.3 and down is -0.7: 4.5 and -10.5 degrees of the
    // default 15. At zero thrust both are -P, the same as when braking, so the targets do not jump
    // between the two cases.
    const float down = braking ? -P : -(E * 0.5f + P);
    leftEngineUpExhaust.MoveToward(leftEngineUpExhaust.maxAngle * up, w, dt);
    leftEngineDownExhaust.MoveToward(leftEngineDownExhaust.maxAngle * down, w, dt);
    rightEngineUpExhaust.MoveToward(rightEngineUpExhaust.maxAngle * up, w, dt);
    rightEngineDownExhaust.MoveToward(rightEngineDownExhaust.maxAngle * down, w, dt);
    // Takes the pitch with the opposite sign to the flaps and ignores thrust.
    leftTailFlameRoot.MoveToward(leftTailFlameRoot.maxAngle * P, w, dt);
    rightTailFlameRoot.MoveToward(rightTailFlameRoot.maxAngle * P, w, dt);

    for (const AnimatedPart* p : {&leftSlat, &rightSlat, &leftAileron, &rightAileron, &leftFlap, &rightFlap,
                                  &leftElevator, &rightElevator, &leftRudder, &rightRudder, &leftEngineUpExhaust,
                                  &leftEngineDownExhaust, &rightEngineUpExhaust, &rightEngineDownExhaust,
                                  &leftTailFlameRoot, &rightTailFlameRoot}) {
        p->Apply();
    }
}

}  // namespace game

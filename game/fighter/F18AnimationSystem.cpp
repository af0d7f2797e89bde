#include "game/fighter/F18AnimationSystem.h"

#include "engine/core/Math.h"

namespace game {

using sf::math::Clamp;

void F18AnimationSystem::AnimateParts(float dt) {
    const float E = m_EngineInput, P = m_PitchInput, Y = m_YawInput, R = m_RollInput;
    const float w = wingsAnimationDamping;
    const bool braking = E < 0;

    const float slat = Clamp(Clamp(P, -1.0f, 0.0f) + Clamp(E, -1.0f, 0.0f), -1.0f, 0.0f);
    leftSlat.MoveToward(leftSlat.maxAngle * slat, w, dt);
    rightSlat.MoveToward(rightSlat.maxAngle * slat, w, dt);
    leftAileron.MoveToward(-leftAileron.maxAngle * R, w, dt);
    rightAileron.MoveToward(rightAileron.maxAngle * R, w, dt);
    leftFlap.MoveToward(braking ? -leftFlap.maxAngle * E : 0.0f, w, dt);
    rightFlap.MoveToward(braking ? -rightFlap.maxAngle * E : 0.0f, w, dt);
    leftElevator.MoveToward((P - R) * leftElevator.maxAngle, w, dt);
    rightElevator.MoveToward((P + R) * rightElevator.maxAngle, w, dt);
    leftRudder.MoveToward(braking ? (-Y - E) * leftRudder.maxAngle : -leftRudder.maxAngle * Y, w, dt);
    rightRudder.MoveToward(braking ? (E - Y) * rightRudder.maxAngle : -rightRudder.maxAngle * Y, w, dt);
    leftExhaustArray.MoveToward(braking ? 0.0f : leftExhaustArray.maxAngle * E, exhaustsAnimationDamping, dt);
    rightExhaustArray.MoveToward(braking ? 0.0f : rightExhaustArray.maxAngle * E, exhaustsAnimationDamping, dt);

    for (const AnimatedPart* p : {&leftSlat, &rightSlat, &leftAileron, &rightAileron, &leftFlap, &rightFlap,
                                  &leftElevator, &rightElevator, &leftRudder, &rightRudder}) {
        p->Apply();
    }
    leftExhaustArray.Apply();
    rightExhaustArray.Apply();
}

}  // namespace game

#include "game/fighter/F35AnimationSystem.h"

#include "engine/core/Math.h"

namespace game {

using sf::math::Clamp;

void F35AnimationSystem::AnimateParts(float dt) {
    const float E = m_EngineInput, P = m_PitchInput, Y = m_YawInput, R = m_RollInput;
    const float w = wingsAnimationDamping;
    const bool braking = E < 0;

    const float slat = Clamp(Clamp(P, -1.0f, 0.0f) + Clamp(E, -1.0f, 0.0f), -1.0f, 0.0f);
    leftSlat.MoveToward(leftSlat.maxAngle * slat, w, dt);
    rightSlat.MoveToward(rightSlat.maxAngle * slat, w, dt);
    if (braking) {
        leftFlap.MoveToward(leftFlap.maxAngle * Clamp(-R - E, 0.0f, 1.0f), w, dt);
        rightFlap.MoveToward(rightFlap.maxAngle * Clamp(R - E, 0.0f, 1.0f), w, dt);
    } else {
        leftFlap.MoveToward(-leftFlap.maxAngle * R, w, dt);
        rightFlap.MoveToward(rightFlap.maxAngle * R, w, dt);
    }
    leftElevator.MoveToward((P - R) * leftElevator.maxAngle, w, dt);
    rightElevator.MoveToward((P + R) * rightElevator.maxAngle, w, dt);
    leftRudder.MoveToward(braking ? (-Y - E) * leftRudder.maxAngle : -leftRudder.maxAngle * Y, w, dt);
    rightRudder.MoveToward(braking ? (E - Y) * rightRudder.maxAngle : -rightRudder.maxAngle * Y, w, dt);
    exhaustArray.MoveToward(braking ? 0.0f : exhaustArray.maxAngle * E, exhaustsAnimationDamping, dt);

    for (const AnimatedPart* p : {&leftSlat, &rightSlat, &leftFlap, &rightFlap, &leftElevator, &rightElevator,
                                  &leftRudder, &rightRudder}) {
        p->Apply();
    }
    exhaustArray.Apply();
}

}  // namespace game

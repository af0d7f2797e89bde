#include "game/fighter/F22AnimationSystem.h"

#include "engine/core/Math.h"

namespace game {

using sf::math::Clamp;

void F22AnimationSystem::AnimateParts(float dt) {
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

    // Thrust vectoring: the up and down flaps open with thrust and both follow the pitch.
    const float up = braking ? -P : E * 0.5f - P;
    const float down = braking ? -P : -(E * 0.5f + P);
    leftEngineUpExhaust.MoveToward(leftEngineUpExhaust.maxAngle * up, w, dt);
    leftEngineDownExhaust.MoveToward(leftEngineDownExhaust.maxAngle * down, w, dt);
    rightEngineUpExhaust.MoveToward(rightEngineUpExhaust.maxAngle * up, w, dt);
    rightEngineDownExhaust.MoveToward(rightEngineDownExhaust.maxAngle * down, w, dt);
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

#include "game/fighter/FighterAnimationSystem.h"

#include "engine/core/Time.h"
#include "game/fighter/SafeEvent.h"

namespace game {
namespace {

void WriteAngle(sf::Transform& t, RotateAxis axis, bool invert, float angle) {
    sf::Vec3 e = t.localEulerAngles();
    const float value = invert ? -angle : angle;
    if (axis == RotateAxis::X) e.x = value;
    else if (axis == RotateAxis::Y) e.y = value;
    else e.z = value;
    t.SetLocalEulerAngles(e);
}

float Smooth(float current, float target, float rate, float dt) {
    return current + (target - current) * sf::math::Clamp01(rate * dt);
}

}  // namespace

void AnimatedPart::MoveToward(float target, float rate, float dt) { currentAngle = Smooth(currentAngle, target, rate, dt); }

void AnimatedPart::Apply() const {
    if (sf::Transform* t = transform.get()) WriteAngle(*t, axis, invert, currentAngle);
}

void AnimatedPartArray::MoveToward(float target, float rate, float dt) {
    currentAngle = Smooth(currentAngle, target, rate, dt);
}

void AnimatedPartArray::Apply() const {
    for (const auto& ref : transforms) {
        if (sf::Transform* t = ref.get()) WriteAngle(*t, axis, invert, currentAngle);
    }
}

void FighterAnimationSystem::WingAnimationInterface(float engineInput, float yawInput, float pitchInput, float rollInput) {
    m_EngineInput = engineInput;
    m_YawInput = yawInput;
    m_PitchInput = pitchInput;
    m_RollInput = rollInput;
}

void FighterAnimationSystem::SwitchMissileType_AnimEvent(int missileType) {
    SafeEvent::Invoke(SwitchMissileTypeEvent, missileType);
}

void FighterAnimationSystem::LaunchGeneralMissile_AnimEvent(int generalMissileIndex) {
    SafeEvent::Invoke(LaunchGeneralMissileEvent, generalMissileIndex);
}

void FighterAnimationSystem::OnUpdate() { AnimateParts(sf::Time::FrameTime()); }

void FighterAnimationSystem::AnimateSlats(AnimatedPart& left, AnimatedPart& right, float dt) const {
    using sf::math::Clamp;
    const float t = Clamp(Clamp(m_PitchInput, -1.0f, 0.0f) + Clamp(m_EngineInput, -1.0f, 0.0f), -1.0f, 0.0f);
    left.MoveToward(left.maxAngle * t, wingsAnimationDamping, dt);
    right.MoveToward(right.maxAngle * t, wingsAnimationDamping, dt);
}

void FighterAnimationSystem::AnimateAilerons(AnimatedPart& left, AnimatedPart& right, float dt) const {
    left.MoveToward(-left.maxAngle * m_RollInput, wingsAnimationDamping, dt);
    right.MoveToward(right.maxAngle * m_RollInput, wingsAnimationDamping, dt);
}

void FighterAnimationSystem::AnimateBrakeFlaps(AnimatedPart& left, AnimatedPart& right, float dt) const {
    const bool braking = m_EngineInput < 0;
    left.MoveToward(braking ? -left.maxAngle * m_EngineInput : 0.0f, wingsAnimationDamping, dt);
    right.MoveToward(braking ? -right.maxAngle * m_EngineInput : 0.0f, wingsAnimationDamping, dt);
}

void FighterAnimationSystem::AnimateElevators(AnimatedPart& left, AnimatedPart& right, float dt) const {
    left.MoveToward((m_PitchInput - m_RollInput) * left.maxAngle, wingsAnimationDamping, dt);
    right.MoveToward((m_PitchInput + m_RollInput) * right.maxAngle, wingsAnimationDamping, dt);
}

void FighterAnimationSystem::AnimateRudders(AnimatedPart& left, AnimatedPart& right, float dt) const {
    const float E = m_EngineInput, Y = m_YawInput;
    const bool braking = E < 0;
    left.MoveToward(braking ? (-Y - E) * left.maxAngle : -left.maxAngle * Y, wingsAnimationDamping, dt);
    right.MoveToward(braking ? (E - Y) * right.maxAngle : -right.maxAngle * Y, wingsAnimationDamping, dt);
}

}  // namespace game

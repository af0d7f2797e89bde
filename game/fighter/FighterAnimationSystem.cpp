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

}  // namespace game

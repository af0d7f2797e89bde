/*
 * Links the pilot's inputs and the model's animation controller to the moving parts. The inputs
 * are stored when they arrive and read on each update, when the model-specific AnimateParts picks
 * targets, eases the angles and applies them. Missile animations run beside this: a trigger starts
 * one, its animation events come back through the handlers registered at creation, and those set
 * the controller's flags or raise the events that listeners subscribe to. Without a controller,
 * triggers do nothing and the state queries answer false.
 */
#include "game/fighter/FighterAnimationSystem.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationEventRegistry.h"
#include "engine/core/Time.h"
#include "game/fighter/SafeEvent.h"

namespace game {
namespace {

// Reads the angles back first so the other two axes keep their values. The inversion is applied
// only here, so currentAngle and the targets stay in the uninverted sense.
void WriteAngle(sf::Transform& t, RotateAxis axis, bool invert, float angle) {
    sf::Vec3 e = t.localEulerAngles();
    const float value = invert ? -angle : angle;
    if (axis == RotateAxis::X) e.x = value;
    else if (axis == RotateAxis::Y) e.y = value;
    else e.z = value;
    t.SetLocalEulerAngles(e);
}

// Covers a share of the remaining gap each call: at rate 10 and dt 0.02 the share is 0.2, so 0
// toward 15 goes to 3, then 5.4. The clamp makes a frame of 0.1 s or longer land on the target
// instead of overshooting it.
float Smooth(float current, float target, float rate, float dt) {
    return current + (target - current) * sf::math::Clamp01(rate * dt);
}

// "{prefix}{index}" in a buffer of the caller's: named once a launch, it takes nothing from the heap.
struct IndexedName {
    char text[48];
    std::size_t size;
    IndexedName(std::string_view prefix, int index) {
        size = fmt::format_to_n(text, sizeof text, "{0}{1}", prefix, index).size;
        // format_to_n reports the length the whole text needs, even when it wrote less, so the
        // size is cut back to the buffer. The longest prefix used here has 22 characters and an
        // int adds at most 11, which fits in 48.
        size = std::min(size, sizeof text);
    }
    // Points into this object and has no terminating zero: use it only while the IndexedName
    // lives, as the calls below do within one expression.
    std::string_view view() const { return {text, size}; }
};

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

void FighterAnimationSystem::OnCreated() {
    m_Animator = GetComponent<sf::AnimationController>();
    using Args = sf::AnimationEventArgs;
    // The handlers are found by these strings, so renaming a method does not rename its event; the
    // strings have to match the names stored in the animations.
    sf::RegisterAnimationEvent(*this, "SwitchMissileType_AnimEvent",
                               [this](const Args& a) { SwitchMissileType_AnimEvent(a.intParameter); });
    sf::RegisterAnimationEvent(*this, "LaunchGeneralMissile_AnimEvent",
                               [this](const Args& a) { LaunchGeneralMissile_AnimEvent(a.intParameter); });
    sf::RegisterAnimationEvent(*this, "SetLaunchGeneralMissile_State_True_AnimEvent",
                               [this](const Args& a) { SetLaunchGeneralMissile_State_True_AnimEvent(a.intParameter); });
    sf::RegisterAnimationEvent(*this, "SetLaunchGeneralMissile_State_False_AnimEvent",
                               [this](const Args& a) { SetLaunchGeneralMissile_State_False_AnimEvent(a.intParameter); });
    sf::RegisterAnimationEvent(*this, "SetSpecialMissileDoor_State_AnimEvent",
                               [this](const Args& a) { SetSpecialMissileDoor_State_AnimEvent(a.intParameter); });
}

sf::AnimationController* FighterAnimationSystem::animationController() const {
    return m_Animator.get();
}

void FighterAnimationSystem::LaunchGeneralMissile_Animation(int index) {
    // Only starts the animation; the launch itself is announced when the animation's event reaches
    // LaunchGeneralMissile_AnimEvent.
    if (auto* animator = animationController()) animator->SetTrigger(IndexedName("LaunchGeneralMissile", index).view());
}

bool FighterAnimationSystem::GetLaunchGeneralMissile_State(int index) const {
    auto* animator = animationController();
    // The flag is written by the two SetLaunchGeneralMissile_State events, not by the trigger, so
    // it follows the animation's progress rather than the request.
    return animator && animator->GetBool(IndexedName("IsLaunchGeneralMissile", index).view());
}

void FighterAnimationSystem::OpenSpecialMissileDoor() {
    if (auto* animator = animationController()) animator->SetTrigger("OpenSpecialMissileDoor");
}

void FighterAnimationSystem::CloseSpecialMissileDoor() {
    if (auto* animator = animationController()) animator->SetTrigger("CloseSpecialMissileDoor");
}

bool FighterAnimationSystem::GetSpecialMissileDoor_State() const {
    auto* animator = animationController();
    return animator && animator->GetBool("IsSpecialMissileDoorOpen");
}

void FighterAnimationSystem::SetLaunchGeneralMissile_State_True_AnimEvent(int index) {
    if (auto* animator = animationController()) animator->SetBool(IndexedName("IsLaunchGeneralMissile", index).view(), true);
}

void FighterAnimationSystem::SetLaunchGeneralMissile_State_False_AnimEvent(int index) {
    if (auto* animator = animationController()) animator->SetBool(IndexedName("IsLaunchGeneralMissile", index).view(), false);
}

void FighterAnimationSystem::SetSpecialMissileDoor_State_AnimEvent(int stateValue) {
    // An animation event carries an integer, not a bool: 1 means open and every other value means
    // closed.
    if (auto* animator = animationController()) animator->SetBool("IsSpecialMissileDoorOpen", stateValue == 1);
}

void FighterAnimationSystem::SwitchMissileType_AnimEvent(int missileType) {
    SafeEvent::Invoke(SwitchMissileTypeEvent, missileType);
}

void FighterAnimationSystem::LaunchGeneralMissile_AnimEvent(int generalMissileIndex) {
    SafeEvent::Invoke(LaunchGeneralMissileEvent, generalMissileIndex);
}

// Uses the inputs last stored, which stay in force until WingAnimationInterface is called again.
void FighterAnimationSystem::OnUpdate() { AnimateParts(sf::Time::FrameTime()); }

void FighterAnimationSystem::AnimateSlats(AnimatedPart& left, AnimatedPart& right, float dt) const {
    using sf::math::Clamp;
    // Only the negative halves count: pitch -0.3 and engine -0.5 add to -0.8, or -24 degrees for a
    // 30 degree slat. The outer clamp stops both together from passing maxAngle.
    const float t = Clamp(Clamp(m_PitchInput, -1.0f, 0.0f) + Clamp(m_EngineInput, -1.0f, 0.0f), -1.0f, 0.0f);
    left.MoveToward(left.maxAngle * t, wingsAnimationDamping, dt);
    right.MoveToward(right.maxAngle * t, wingsAnimationDamping, dt);
}

void FighterAnimationSystem::AnimateAilerons(AnimatedPart& left, AnimatedPart& right, float dt) const {
    // The two sides take opposite signs, which is what rolls the aircraft.
    left.MoveToward(-left.maxAngle * m_RollInput, wingsAnimationDamping, dt);
    right.MoveToward(right.maxAngle * m_RollInput, wingsAnimationDamping, dt);
}

void FighterAnimationSystem::AnimateBrakeFlaps(AnimatedPart& left, AnimatedPart& right, float dt) const {
    const bool braking = m_EngineInput < 0;
    // The engine input is negative here, so the minus makes the angle positive: -0.5 lowers a 20
    // degree flap to 10.
    left.MoveToward(braking ? -left.maxAngle * m_EngineInput : 0.0f, wingsAnimationDamping, dt);
    right.MoveToward(braking ? -right.maxAngle * m_EngineInput : 0.0f, wingsAnimationDamping, dt);
}

void FighterAnimationSystem::AnimateElevators(AnimatedPart& left, AnimatedPart& right, float dt) const {
    // Pitch moves both sides together and roll moves them apart: pitch 0.5 with roll 0.2 gives 0.3
    // left and 0.7 right, or 4.5 and 10.5 degrees of 15.
    left.MoveToward((m_PitchInput - m_RollInput) * left.maxAngle, wingsAnimationDamping, dt);
    right.MoveToward((m_PitchInput + m_RollInput) * right.maxAngle, wingsAnimationDamping, dt);
}

void FighterAnimationSystem::AnimateRudders(AnimatedPart& left, AnimatedPart& right, float dt) const {
    const float E = m_EngineInput, Y = m_YawInput;
    const bool braking = E < 0;
    // At engine -0.5 and no yaw the sides go to 0.5 and -0.5 of maxAngle. Yaw 0.2 shifts both by
    // -0.2, to 0.3 and -0.7, so the aircraft still steers while braking.
    left.MoveToward(braking ? (-Y - E) * left.maxAngle : -left.maxAngle * Y, wingsAnimationDamping, dt);
    right.MoveToward(braking ? (E - Y) * right.maxAngle : -right.maxAngle * Y, wingsAnimationDamping, dt);
}

}  // namespace game

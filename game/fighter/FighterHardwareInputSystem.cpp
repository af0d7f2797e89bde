#include "game/fighter/FighterHardwareInputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/controls/ControlBindings.h"
#include "game/controls/ControlInput.h"
#include "game/fighter/SafeEvent.h"
#include "game/settings/GameSettings.h"

namespace game {
namespace {

// The held flag follows the edges only, so a key already down when the source was switched on
// stays unheld until it is pressed again. With a key and a pad button on one side, letting go
// of one leaves the side held by the other.
void TrackEdges(sf::KeyCode key, sf::PadButton pad, bool& isDown) {
    if (ControlInput::Pressed(key, pad)) isDown = true;
    else if (ControlInput::Released(key, pad)) isDown = isDown && ControlInput::Held(key, pad);
}

// The furthest deflection of `axis` over the connected pads, with the dead zone taken out so
// the value still runs the whole way to full deflection.
float PadDeflection(sf::PadAxis axis, float deadZone) {
    float furthest = 0;
    for (int pad = 0; pad < sf::kMaxGamepads; ++pad) {
        if (!sf::Input::IsPadConnected(pad)) continue;
        const float value = sf::Input::GetPadAxis(pad, axis);
        if (std::abs(value) > std::abs(furthest)) furthest = value;
    }
    const float beyond = std::abs(furthest) - deadZone;
    if (beyond <= 0) return 0;
    return std::copysign(std::min(1.0f, beyond / (1 - deadZone)), furthest);
}

// A key's ramp and a stick add up, as two hands on one control would.
float WithStick(float keys, float stick) { return std::clamp(keys + stick, -1.0f, 1.0f); }

}  // namespace

float FighterHardwareInputSystem::UpdateAxisInput(HardwareAxis& axis, float value) const {
    TrackEdges(axis.positiveButton, axis.positivePad, axis.positiveButtonIsDown);
    TrackEdges(axis.negativeButton, axis.negativePad, axis.negativeButtonIsDown);

    const float dt = sf::Time::FrameTime();
    // Both keys held: the two moves run one after the other and cancel out.
    if (axis.positiveButtonIsDown) value = sf::math::MoveTowards(value, 1.0f, sensitive * dt);
    if (axis.negativeButtonIsDown) value = sf::math::MoveTowards(value, -1.0f, sensitive * dt);
    if (!axis.positiveButtonIsDown && !axis.negativeButtonIsDown) value = sf::math::MoveTowards(value, 0.0f, gravity * dt);
    return value;
}

void FighterHardwareInputSystem::OnUpdate() {
    if (!m_ActiveHardwareFlag) return;
    FollowBindings();

    m_EngineInputValue = UpdateAxisInput(engineAxis, m_EngineInputValue);
    m_YawInputValue = UpdateAxisInput(yawAxis, m_YawInputValue);
    m_PitchInputValue = UpdateAxisInput(pitchAxis, m_PitchInputValue);
    m_RollInputValue = UpdateAxisInput(rollAxis, m_RollInputValue);

    // The player's sensitivity and pitch sense shape what the keys give the aircraft; the
    // ramps themselves stay as they are, so releasing a key still lets go as fast.
    const float thrust = PadDeflection(sf::PadAxis::RightTrigger, padDeadZone) -
                         PadDeflection(sf::PadAxis::LeftTrigger, padDeadZone);
    SpeedControlInput = WithStick(m_EngineInputValue, thrust);
    YawInput = GameSettings::PlayerAxis(WithStick(m_YawInputValue, PadDeflection(sf::PadAxis::RightX, padDeadZone)));
    PitchInput =
        GameSettings::PlayerPitch(WithStick(m_PitchInputValue, -PadDeflection(sf::PadAxis::LeftY, padDeadZone)));
    // J gives a positive roll input, L a negative one; the stick pushed right rolls right.
    RollInput = -GameSettings::PlayerAxis(WithStick(m_RollInputValue, PadDeflection(sf::PadAxis::LeftX, padDeadZone)));

    SafeEvent::Invoke(MachineGunEvent, ControlInput::Held(MachineGunButton, MachineGunPad));

    if (ControlInput::Pressed(MissileButton, MissilePad)) SafeEvent::Invoke(LaunchMissileEvent);
    if (ControlInput::Pressed(ChangeTargetButton, ChangeTargetPad)) SafeEvent::Invoke(ChangeTargetEvent);
    if (ControlInput::Pressed(ChangeMissileTypeButton, ChangeMissileTypePad)) SafeEvent::Invoke(ChangeMissileTypeEvent);
    if (ControlInput::Pressed(ChangeViewButton, ChangeViewPad)) SafeEvent::Invoke(ChangeCameraViewEvent);
    if (ControlInput::Pressed(ChangeMapButton, ChangeMapPad)) SafeEvent::Invoke(ChangeMapEvent);
}

void FighterHardwareInputSystem::FollowBindings() {
    if (!followBindings) return;
    // A new aircraft reads the store afresh: it may be another player's, or changed by a tool.
    if (m_BindingsVersion < 0) ControlBindings::Load();
    const int version = ControlBindings::version();
    if (version == m_BindingsVersion) return;
    m_BindingsVersion = version;
    const ControlBindings& b = ControlBindings::Active();
    // A key taken by a later binding reads as none here, so each key drives one action only.
    auto side = [&](ControlAction action, sf::KeyCode& key, sf::PadButton& pad) {
        key = b.ActiveKey(action);
        pad = b.ActivePad(action);
    };
    side(ControlAction::Thrust, engineAxis.positiveButton, engineAxis.positivePad);
    side(ControlAction::Brake, engineAxis.negativeButton, engineAxis.negativePad);
    side(ControlAction::RudderRight, yawAxis.positiveButton, yawAxis.positivePad);
    side(ControlAction::RudderLeft, yawAxis.negativeButton, yawAxis.negativePad);
    side(ControlAction::RollRight, rollAxis.positiveButton, rollAxis.positivePad);
    side(ControlAction::RollLeft, rollAxis.negativeButton, rollAxis.negativePad);
    side(ControlAction::PitchUp, pitchAxis.positiveButton, pitchAxis.positivePad);
    side(ControlAction::PitchDown, pitchAxis.negativeButton, pitchAxis.negativePad);
    side(ControlAction::MachineGun, MachineGunButton, MachineGunPad);
    side(ControlAction::Missile, MissileButton, MissilePad);
    side(ControlAction::NextTarget, ChangeTargetButton, ChangeTargetPad);
    side(ControlAction::MissileType, ChangeMissileTypeButton, ChangeMissileTypePad);
    side(ControlAction::View, ChangeViewButton, ChangeViewPad);
    side(ControlAction::Map, ChangeMapButton, ChangeMapPad);
}

}  // namespace game

#include "game/fighter/FighterHardwareInputSystem.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/fighter/SafeEvent.h"
#include "game/settings/GameSettings.h"

namespace game {
namespace {

// The held flag follows the key's edges only, so a key already down when the source was
// switched on stays unheld until it is pressed again.
void TrackEdges(sf::KeyCode key, bool& isDown) {
    if (sf::Input::GetKeyDown(key)) isDown = true;
    else if (sf::Input::GetKeyUp(key)) isDown = false;
}

}  // namespace

float FighterHardwareInputSystem::UpdateAxisInput(HardwareAxis& axis, float value) const {
    TrackEdges(axis.positiveButton, axis.positiveButtonIsDown);
    TrackEdges(axis.negativeButton, axis.negativeButtonIsDown);

    const float dt = sf::Time::FrameTime();
    // Both keys held: the two moves run one after the other and cancel out.
    if (axis.positiveButtonIsDown) value = sf::math::MoveTowards(value, 1.0f, sensitive * dt);
    if (axis.negativeButtonIsDown) value = sf::math::MoveTowards(value, -1.0f, sensitive * dt);
    if (!axis.positiveButtonIsDown && !axis.negativeButtonIsDown) value = sf::math::MoveTowards(value, 0.0f, gravity * dt);
    return value;
}

void FighterHardwareInputSystem::OnUpdate() {
    if (!m_ActiveHardwareFlag) return;

    m_EngineInputValue = UpdateAxisInput(engineAxis, m_EngineInputValue);
    m_YawInputValue = UpdateAxisInput(yawAxis, m_YawInputValue);
    m_PitchInputValue = UpdateAxisInput(pitchAxis, m_PitchInputValue);
    m_RollInputValue = UpdateAxisInput(rollAxis, m_RollInputValue);

    // The player's sensitivity and pitch sense shape what the keys give the aircraft; the
    // ramps themselves stay as they are, so releasing a key still lets go as fast.
    SpeedControlInput = m_EngineInputValue;
    YawInput = GameSettings::PlayerAxis(m_YawInputValue);
    PitchInput = GameSettings::PlayerPitch(m_PitchInputValue);
    RollInput = -GameSettings::PlayerAxis(m_RollInputValue);  // J gives a positive roll input, L a negative one

    SafeEvent::Invoke(MachineGunEvent, sf::Input::GetKey(MachineGunButton));

    if (sf::Input::GetKeyDown(MissileButton)) SafeEvent::Invoke(LaunchMissileEvent);
    if (sf::Input::GetKeyDown(ChangeTargetButton)) SafeEvent::Invoke(ChangeTargetEvent);
    if (sf::Input::GetKeyDown(ChangeMissileTypeButton)) SafeEvent::Invoke(ChangeMissileTypeEvent);
    if (sf::Input::GetKeyDown(ChangeViewButton)) SafeEvent::Invoke(ChangeCameraViewEvent);
    if (sf::Input::GetKeyDown(ChangeMapButton)) SafeEvent::Invoke(ChangeMapEvent);
}

}  // namespace game

/*
 * Feeds the flight controls from touch widgets in two ways. Sticks, pad and gun button are polled
 * in the frame update while the source is active; the remaining buttons are subscribed to once at
 * start and pass their touches straight on as events. Switching the source on or off also shows or
 * hides its panel.
 */
#include "game/fighter/FighterMobileInputSystem.h"

#include "game/fighter/SafeEvent.h"
#include "game/settings/GameSettings.h"

namespace game {
namespace {

// Does nothing if the read-out or the button is missing, so a scene may leave out either.
void PutOn(const sf::Ref<sf::Component>& readOut, const sf::Ref<VirtualButton>& button) {
    sf::Component* r = readOut.get();
    VirtualButton* b = button.get();
    if (r && b) r->transform().SetParent(&b->transform(), false);
}

}  // namespace

void FighterMobileInputSystem::ActiveMobileInput(bool active) {
    m_ActiveMobileFlag = active;
    if (sf::SceneObject* panel = GetMobileInputObj()) panel->SetActive(active);
    // Read-outs are moved on activation and not moved back here when the source goes off.
    if (active) {
        PutOn(machineGunStateUISettings, MachineGunButton);
        PutOn(missileStateUISettings, MissileButton);
    }
}

// Raises the same event as the missile-type button, for callers that have no touch to report, and
// does not look at the active flag.
void FighterMobileInputSystem::changeMissile() { SafeEvent::Invoke(ChangeMissileTypeEvent); }

sf::SceneObject* FighterMobileInputSystem::GetMobileInputObj() const {
    sf::UiRect* panel = mobileInputPanel.get();
    return panel ? &panel->object() : nullptr;
}

// Made once and kept: the buttons raise their events at the touch whether or not this
// source is the one the aircraft listens to.
void FighterMobileInputSystem::OnStarted() {
    // Buttons are optional; one that is not set simply has no subscription.
    if (VirtualButton* b = MissileButton.get())
        b->OnPointerDownEvent.Subscribe(this, &FighterMobileInputSystem::RaiseLaunchMissile);
    if (VirtualButton* b = ChangeTargetButton.get())
        b->OnPointerDownEvent.Subscribe(this, &FighterMobileInputSystem::RaiseChangeTarget);
    if (VirtualButton* b = ChangeMissileTypeButton.get())
        b->OnPointerDownEvent.Subscribe(this, &FighterMobileInputSystem::RaiseChangeMissileType);
    if (VirtualButton* b = ChangeViewButton.get())
        b->OnPointerDownEvent.Subscribe(this, &FighterMobileInputSystem::RaiseChangeCameraView);
    if (VirtualButton* b = ChangeMapButton.get())
        b->OnPointerDownEvent.Subscribe(this, &FighterMobileInputSystem::RaiseChangeMap);
}

void FighterMobileInputSystem::OnUpdate() {
    // Returning here leaves the four control values as they were last written.
    if (!m_ActiveMobileFlag) return;

    // A right stick switched off in the scene hands the right hand to the pad at once.
    const VirtualJoyStick* rightStick = joystick_Right_Controller.get();
    const D_Pad* rightPad = D_Pad_Right.get();
    sf::Vec2 r(0);
    // The pad also serves when no right stick is set at all. With neither control the vector stays
    // zero.
    if (rightStick && rightStick->object().activeSelf()) r = rightStick->GetInputVector();
    else if (rightPad) r = rightPad->GetInputVector();
    // Stored raw, before the player's sensitivity and pitch settings are applied.
    rightInputVector = r;

    const VirtualJoyStick* leftStick = joystick_Left_Controll.get();
    const sf::Vec2 l = leftStick ? leftStick->GetInputVector() : sf::Vec2(0);

    // Speed is taken straight from the stick; the player's settings shape the other three values.
    SpeedControlInput = l.y;
    YawInput = GameSettings::PlayerAxis(l.x);
    PitchInput = GameSettings::PlayerPitch(r.y);
    // A positive roll input means rolling left, so a push to the right has to be negated.
    RollInput = -GameSettings::PlayerAxis(r.x);

    const VirtualButton* gun = MachineGunButton.get();
    // Sent in each active frame, false included, so listeners learn of the release. A missing
    // button counts as not pressed.
    SafeEvent::Invoke(MachineGunEvent, gun && gun->IsPressed());
}

void FighterMobileInputSystem::RaiseLaunchMissile() { SafeEvent::Invoke(LaunchMissileEvent); }
void FighterMobileInputSystem::RaiseChangeTarget() { SafeEvent::Invoke(ChangeTargetEvent); }
void FighterMobileInputSystem::RaiseChangeMissileType() { SafeEvent::Invoke(ChangeMissileTypeEvent); }
void FighterMobileInputSystem::RaiseChangeCameraView() { SafeEvent::Invoke(ChangeCameraViewEvent); }
void FighterMobileInputSystem::RaiseChangeMap() { SafeEvent::Invoke(ChangeMapEvent); }

}  // namespace game

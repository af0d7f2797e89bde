#include "game/controls/FighterTiltInputSystem.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/controls/ControlScheme.h"
#include "game/fighter/D_Pad.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/FighterMobileInputSystem.h"
#include "game/fighter/SafeEvent.h"
#include "game/fighter/VirtualButton.h"
#include "game/fighter/VirtualJoyStick.h"

namespace game {
namespace {

constexpr float kTraceEvery = 1.0f;  // seconds between debug lines while tilting
constexpr float kDegrees = 57.29578f;

}  // namespace

sf::InputSystem* FighterTiltInputSystem::Input() const { return world().FindSystem<sf::InputSystem>(); }

void FighterTiltInputSystem::WantSensor(bool want) {
    if (want == m_WantsSensor) return;
    sf::InputSystem* input = Input();
    if (!input) return;
    input->WantAccelerometer(want);
    m_WantsSensor = want;
}

void FighterTiltInputSystem::ActiveTiltInput(bool active) {
    m_Active = active;
    WantSensor(active && enabled());
}

// The buttons' subscriptions are made once and kept, as the touch source keeps its own.
void FighterTiltInputSystem::OnStarted() {
    steering.neutral = TiltSteering::StoredNeutral();
    if (FighterMobileInputSystem* t = touch.get()) {
        t->LaunchMissileEvent.Subscribe(this, &FighterTiltInputSystem::RaiseLaunchMissile);
        t->ChangeTargetEvent.Subscribe(this, &FighterTiltInputSystem::RaiseChangeTarget);
        t->ChangeMissileTypeEvent.Subscribe(this, &FighterTiltInputSystem::RaiseChangeMissileType);
        t->ChangeCameraViewEvent.Subscribe(this, &FighterTiltInputSystem::RaiseChangeCameraView);
        t->ChangeMapEvent.Subscribe(this, &FighterTiltInputSystem::RaiseChangeMap);
    }
}

void FighterTiltInputSystem::OnDisabled() { WantSensor(false); }

// Decided after every start is over (the hub has picked its source, the battle has shown the
// scheme's controls) and only once the sensor has given a reading: a device without one keeps
// flying by the touch pad rather than not at all.
void FighterTiltInputSystem::TakeSeatIfStored() {
    FighterMobileInputSystem* t = touch.get();
    FighterCenterControlSystem* hub = GetComponent<FighterCenterControlSystem>();
    if (!takeSeatWhenStored || ControlScheme::Stored() != ControlSchemeKind::Tilt || !t || !hub ||
        hub->chosenInput() != t) {
        m_SeatChecked = true;
        WantSensor(false);
        return;
    }
    WantSensor(true);
    const sf::InputSystem* input = Input();
    if (!input || !input->hasAccelerometer()) return;
    m_SeatChecked = true;
    hub->UseInput(this);
    ActiveTiltInput(true);
    // The stick first: hiding it brings out its stand-in, the pad, which goes next.
    if (VirtualJoyStick* stick = t->joystick_Right_Controller.get()) stick->object().SetActive(false);
    if (D_Pad* pad = t->D_Pad_Right.get()) pad->object().SetActive(false);
    sf::Log::Info("Tilt steering: pitch and roll follow the phone");
}

void FighterTiltInputSystem::OnUpdate() {
    if (!m_SeatChecked) TakeSeatIfStored();
    if (!m_Active) return;
    WantSensor(true);  // input may come up after the aircraft

    const FighterMobileInputSystem* t = touch.get();
    const VirtualJoyStick* left = t ? t->joystick_Left_Controll.get() : nullptr;
    const sf::Vec2 l = left ? left->GetInputVector() : sf::Vec2(0);
    SpeedControlInput = l.y;
    YawInput = l.x;

    sf::Vec2 tilt(0);
    const sf::InputSystem* input = Input();
    if (input && input->hasAccelerometer())
        tilt = steering.Controls(TiltSteering::ToScreen(input->acceleration(), input->screen().landscapeFlipped));
    PitchInput = tilt.x;
    RollInput = tilt.y;

    const VirtualButton* gun = t ? t->MachineGunButton.get() : nullptr;
    SafeEvent::Invoke(MachineGunEvent, gun && gun->IsPressed());
    Trace(sf::Time::FrameTime());
}

// What a developer tuning the feel on a phone reads: the controls and the bank they give.
void FighterTiltInputSystem::Trace(float dt) {
    m_TraceClock += dt;
    if (m_TraceClock < kTraceEvery) return;
    m_TraceClock = 0;
    const float bank = -std::asin(std::clamp(transform().right().y, -1.0f, 1.0f)) * kDegrees;
    sf::Log::Debug("Tilt steering: pitch input {0:.2f}, roll input {1:.2f}, bank {2:.0f} degrees right", PitchInput,
                   RollInput, bank);
}

void FighterTiltInputSystem::RaiseLaunchMissile() { SafeEvent::Invoke(LaunchMissileEvent); }
void FighterTiltInputSystem::RaiseChangeTarget() { SafeEvent::Invoke(ChangeTargetEvent); }
void FighterTiltInputSystem::RaiseChangeMissileType() { SafeEvent::Invoke(ChangeMissileTypeEvent); }
void FighterTiltInputSystem::RaiseChangeCameraView() { SafeEvent::Invoke(ChangeCameraViewEvent); }
void FighterTiltInputSystem::RaiseChangeMap() { SafeEvent::Invoke(ChangeMapEvent); }

}  // namespace game

/*
 * Looks up the aircraft's subsystems once at creation, settles on one input source at start, then
 * wires the subsystems to each other's events through a single table, Bind. Button actions travel
 * as events straight from the source to weapon, camera and map methods, while the four control
 * values are read from the source each frame in OnUpdate. Both paths go through
 * m_FighterInputSystem, so it has to be chosen before Bind runs, and a later change must take the
 * subscriptions off first, as UseInput does. A missing subsystem is a null reference that the
 * methods step around.
 */
#include "game/fighter/FighterCenterControlSystem.h"

#include "engine/core/Log.h"
#include "engine/input/Platform.h"
#include "game/fighter/FighterAnimationSystem.h"
#include "game/fighter/FighterCameraSystem.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterHUDSystem.h"
#include "game/fighter/FighterHardwareInputSystem.h"
#include "game/fighter/FighterMobileInputSystem.h"
#include "game/maps/FighterRadarSystem.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/FighterMissileSystem.h"
#include "game/maps/FighterSateliteSystem.h"
#include "game/progress/StorageManager.h"

namespace game {
namespace {

// One subscription row: subscribes or removes `method` of `target` on `event`; a subsystem
// that is not on this aircraft leaves its rows out.
template <class T, class... Args>
void Link(sf::Event<Args...>* event, T* target, void (T::*method)(Args...), bool subscribe) {
    if (!event || !target) return;
    // Removal names the same target and method as the subscription did, so a row must come out
    // alike both times for the pair to match.
    if (subscribe) event->Subscribe(target, method);
    else event->Unsubscribe(target, method);
}

}  // namespace

void FighterCenterControlSystem::OnCreated() {
    m_FighterHardwareInputSystem = GetComponent<FighterHardwareInputSystem>();
    m_FighterMobileInputSystem = GetComponent<FighterMobileInputSystem>();
    m_FighterFlightSystem = GetComponent<FighterFlightSystem>();
    m_FighterHUDSystem = GetComponent<FighterHUDSystem>();
    m_FighterCameraSystem = GetComponent<FighterCameraSystem>();
    m_FighterMachineGunSystem = GetComponent<FighterMachineGunSystem>();
    m_FighterMissileSystem = GetComponent<FighterMissileSystem>();
    m_FighterAnimationSystem = GetComponentInChildren<FighterAnimationSystem>(true);
    m_FighterRadarSystem = GetComponent<FighterRadarSystem>();
    m_FighterSateliteSystem = GetComponent<FighterSateliteSystem>();
}

void FighterCenterControlSystem::OnEnabled() {
    const int n = StorageManager::selectmodelNumber();
    // The stored number is a zero-based index: with three positions, 0 to 2 are usable and 3
    // leaves the flames in place with a warning. An empty list means no placement is wanted, so it
    // passes silently.
    if (n < 0 || n >= static_cast<int>(aircraftflamesPosition.size())) {
        if (!aircraftflamesPosition.empty())
            sf::Log::Warning("No engine-flame position for aircraft model {0}: the flames stay where they are", n);
        return;
    }
    const sf::Vec3 position = aircraftflamesPosition[static_cast<std::size_t>(n)];
    if (auto* flames = flamesObj.get()) flames->transform().SetLocalPosition(position);
    if (auto* flames = flamesSubObj.get()) flames->transform().SetLocalPosition(position);
}

void FighterCenterControlSystem::OnStarted() {
    auto* keyboard = m_FighterHardwareInputSystem.get();
    auto* touch = m_FighterMobileInputSystem.get();
    if (keyboard) keyboard->ActiveHardwareInput(!OpenMobileInputMode);
    if (touch) touch->ActiveMobileInput(OpenMobileInputMode);
    if (OpenMobileInputMode) m_FighterInputSystem = touch;
    else m_FighterInputSystem = keyboard;
    // Phones fly by touch whatever the scene says.
    const sf::PlatformKind platform = sf::Platform::Kind();
    // Runs after the choice above and overrides it, so on a phone the touch source wins even with
    // OpenMobileInputMode off. If the aircraft has no touch component the source ends up null, and
    // the input rows and the per-frame hand-over drop out.
    if (platform == sf::PlatformKind::Android || platform == sf::PlatformKind::IPhone) {
        if (keyboard) keyboard->ActiveHardwareInput(false);
        if (touch) touch->ActiveMobileInput(true);
        m_FighterInputSystem = touch;
    }
    // Comes last because Bind takes the events from whichever source is chosen at that moment.
    FighterAllSystemBinding();
}

FighterBaseInputSystem* FighterCenterControlSystem::chosenInput() const { return m_FighterInputSystem.get(); }

void FighterCenterControlSystem::UseInput(FighterBaseInputSystem* source) {
    if (source == m_FighterInputSystem.get()) return;
    // The old source must still be the current one here, or its events would keep calling this
    // aircraft after the switch. The rows between other subsystems are taken off and put back as
    // well, which keeps the fixed order. Neither source is activated or deactivated; a null source
    // simply leaves the aircraft without input.
    Bind(false);
    m_FighterInputSystem = source;
    Bind(true);
}

// Bind asks this on both subscribing and unsubscribing, and the answer picks which missile methods
// are named. The flag therefore has to keep its value from one to the other, or the removal would
// name a method that was not subscribed.
bool FighterCenterControlSystem::AnimatedLaunching() const {
    auto* animation = m_FighterAnimationSystem.get();
    return animation && animation->animationEventLaunchMissile;
}

void FighterCenterControlSystem::FighterAllSystemBinding() { Bind(true); }
void FighterCenterControlSystem::FighterAllSystemUnbinding() { Bind(false); }

void FighterCenterControlSystem::Bind(bool subscribe) {
    FighterBaseInputSystem* input = m_FighterInputSystem.get();
    FighterCameraSystem* camera = m_FighterCameraSystem.get();
    FighterFlightSystem* flight = m_FighterFlightSystem.get();

    FighterMissileSystem* missiles = m_FighterMissileSystem.get();
    FighterAnimationSystem* animation = m_FighterAnimationSystem.get();
    FighterRadarSystem* radar = m_FighterRadarSystem.get();
    // With an animated aircraft a launch or a type switch plays the animation first, whose
    // events (rows 7 and 8) call the missile system back.
    const bool animated = AnimatedLaunching();
    // The test on the owner comes first in each row because an event's address must not be formed
    // from a null pointer; Link then sees a plain null and skips the row.
    Link(input ? &input->MachineGunEvent : nullptr, m_FighterMachineGunSystem.get(), &FighterMachineGunSystem::FireGun,
         subscribe);
    Link(input ? &input->ChangeTargetEvent : nullptr, missiles, &FighterMissileSystem::SwitchTarget, subscribe);
    Link(input ? &input->LaunchMissileEvent : nullptr, missiles,
         animated ? &FighterMissileSystem::LaunchMissile_Animation : &FighterMissileSystem::LaunchMissile, subscribe);
    Link(input ? &input->ChangeMissileTypeEvent : nullptr, missiles,
         animated ? &FighterMissileSystem::SwitchMissileType_Animation : &FighterMissileSystem::SwitchMissileType,
         subscribe);
    Link(input ? &input->ChangeCameraViewEvent : nullptr, camera, &FighterCameraSystem::ChangeViewInterface, subscribe);
    Link(input ? &input->ChangeMapEvent : nullptr, this, &FighterCenterControlSystem::ChangeMap, subscribe);
    Link(animation ? &animation->SwitchMissileTypeEvent : nullptr, missiles,
         &FighterMissileSystem::SwitchMissileType_AnimationEvent, subscribe);
    Link(animation ? &animation->LaunchGeneralMissileEvent : nullptr, missiles,
         &FighterMissileSystem::LaunchGeneralMissileAnimationEvent, subscribe);
    Link(camera ? &camera->IsInCockpitViewEvent : nullptr, m_FighterHUDSystem.get(),
         &FighterHUDSystem::ShowCockpitHUDInterface, subscribe);
    // The flight model raises this at the end of each physics step with throttle and brake, both
    // from 0 to 1, so the camera works from the values that step flew with.
    Link(flight ? &flight->Throttle_Brake_Event : nullptr, camera, &FighterCameraSystem::CameraMoveUpdateInterface,
         subscribe);
    Link(flight ? &flight->Collision_Event : nullptr, camera, &FighterCameraSystem::CollisionInterace, subscribe);
    // This row and the next run in opposite directions: the missile system's target event drives
    // the radar, and the radar's item event reports back to the missile system.
    Link(missiles ? &missiles->AttackTargetEvent : nullptr, radar, &FighterRadarSystem::FadeScaleEvent, subscribe);
    Link(radar ? &radar->RadarUIItemAnimationEvent : nullptr, missiles,
         &FighterMissileSystem::RadarSystemUIItemAnimationEvent, subscribe);
}

void FighterCenterControlSystem::OnUpdate() {
    FighterBaseInputSystem* input = m_FighterInputSystem.get();
    // Without a source nothing is handed over, and the flight model goes on flying with the last
    // values it was given.
    if (!input) return;
    const float speed = input->SpeedControlInput, yaw = input->YawInput;
    const float pitch = input->PitchInput, roll = input->RollInput;
    // The flight model clamps and stores these until its next physics step. The sign of speed
    // selects the pedal: 0.5 becomes half throttle, -0.5 half brake. The animation gets the same
    // values unclamped.
    if (auto* flight = m_FighterFlightSystem.get()) flight->FlightSystemInterface(speed, yaw, pitch, roll);
    if (auto* animation = m_FighterAnimationSystem.get()) animation->WingAnimationInterface(speed, yaw, pitch, roll);
}

void FighterCenterControlSystem::ChangeMap() {
    // The index starts at 0, the radar, so the first call gives 1 and brings up the satellite map,
    // the second returns to 0. Each map is told its state outright, so the two cannot both be
    // asked to show.
    m_MapIndex = (m_MapIndex + 1) % 2;
    FighterRadarSystem* radar = m_FighterRadarSystem.get();
    FighterSateliteSystem* satellite = m_FighterSateliteSystem.get();
    const bool showRadar = m_MapIndex == 0;
    if (radar) radar->ShowUIMapOnScreen(showRadar);
    if (satellite) satellite->ShowUIMapOnScreen(!showRadar);
}

void FighterCenterControlSystem::DisableAllSystem() {
    // The hub itself is not in the list and the subscriptions stay, so switching the subsystems on
    // again needs no new binding.
    sf::Component* systems[] = {m_FighterHardwareInputSystem.get(), m_FighterMobileInputSystem.get(),
                                m_FighterFlightSystem.get(), m_FighterAnimationSystem.get(),
                                m_FighterHUDSystem.get(), m_FighterCameraSystem.get(),
                                m_FighterMachineGunSystem.get(), m_FighterMissileSystem.get(),
                                m_FighterRadarSystem.get(), m_FighterSateliteSystem.get()};
    for (sf::Component* system : systems) {
        if (system) system->SetEnabled(false);
    }
}

}  // namespace game

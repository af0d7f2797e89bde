/*
 * Restores the player aircraft in two separate steps. SetUpAicraftObj puts it at the manager's
 * origin, shows it and prepares its camera and body; AircraftObjController moves the manager and
 * then restores life, bindings and speed. Components are looked up on the aircraft at each call,
 * and a missing one skips just its own step.
 */
#include "game/fighter/AircraftJet_Manager.h"

#include "engine/core/Log.h"
#include "game/fighter/FighterAnimationSystem.h"
#include "game/fighter/FighterCameraSystem.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/fighter/FighterRigidbodyHandler.h"
#include "game/weapons/FighterMissileSystem.h"

namespace game {
namespace {

// An unassigned or destroyed object is passed over, so the other parts still switch.
void Show(const sf::Ref<sf::SceneObject>& object, bool shown) {
    if (sf::SceneObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void AircraftJet_Manager::SetAircraftsubObjStatus(bool val) {
    Show(environmentObj, val);
    Show(aircraftColliderGrpObj, val);
    Show(aircraftModelObj, val);
}

void AircraftJet_Manager::SetUpAicraftObj() {
    sf::SceneObject* aircraft = AircraftObj.get();
    if (!aircraft) {
        sf::Log::Warning("AircraftJet_Manager: no aircraft to set up");
        return;
    }
    // Zero in local space puts the aircraft exactly on this manager's object, wherever that has
    // been moved.
    aircraft->transform().SetLocalPosition(sf::Vec3(0));
    aircraft->transform().SetRotation(sf::math::Identity);
    aircraft->SetActive(true);
    SetAircraftsubObjStatus(true);
    if (auto* camera = aircraft->GetComponent<FighterCameraSystem>()) camera->SetBrake();
    // The aircraft's own handler: asking the singleton for one would make a stray object
    // with a body when the aircraft has none.
    if (auto* body = aircraft->GetComponent<FighterRigidbodyHandler>()) body->SetRigidbodyData();
    else sf::Log::Warning("AircraftJet_Manager: the aircraft has no rigid-body handler; it stays without a body");
}

void AircraftJet_Manager::AircraftObjController() {
    // Comes before the aircraft check, so the manager moves to DefaultPosition even when there is
    // no aircraft.
    transform().SetPosition(DefaultPosition);
    sf::SceneObject* aircraft = AircraftObj.get();
    if (!aircraft) {
        sf::Log::Warning("AircraftJet_Manager: no aircraft to continue with");
        return;
    }
    auto* life = aircraft->GetComponent<FighterLifeSystem>();
    if (life) {
        life->AddLife(CONTINUE_LIFE);
        life->Setm_DeathEventLock();
    }
    if (auto* hub = aircraft->GetComponent<FighterCenterControlSystem>()) {
        // Cleared before binding, so the continued aircraft launches and switches missiles
        // directly rather than through the part animation.
        if (FighterAnimationSystem* animation = hub->m_FighterAnimationSystem.get())
            animation->animationEventLaunchMissile = false;
        hub->FighterAllSystemBinding();
    }
    // Speeds are set after the systems are bound again, and also when the aircraft has no
    // FighterCenterControlSystem to bind.
    if (life) life->SetFighterSpeed();
}

void AircraftJet_Manager::ControllSwitchMissileMode() {
    sf::SceneObject* aircraft = AircraftObj.get();
    // Without an aircraft or a missile system this does nothing and logs nothing.
    if (auto* missiles = aircraft ? aircraft->GetComponent<FighterMissileSystem>() : nullptr)
        missiles->SwitchMissileType_AnimationEvent(0);
}

}  // namespace game

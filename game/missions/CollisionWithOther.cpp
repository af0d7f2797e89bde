/*
 * Reacts to two kinds of trigger contact, told apart by tag: entering terrain fails the mission,
 * and staying in contact with a tank base missile eventually freezes this object.
 */
#include "game/missions/CollisionWithOther.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateDigest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/missions/MissionManager.h"
#include "game/progress/Constants.h"

namespace game {

void CollisionWithOther::OnTriggerBegin(sf::Collider& other) {
    if (!other.object().CompareTag(Constants::Terrain)) return;
    sf::Log::Info("Enter...");
    if (MissionManager* mission = MissionManager::GetInstance()) mission->MissionFailure();
    sf::Log::Info("Mission Fail");
}

void CollisionWithOther::OnTriggerStay(sf::Collider& other) {
    const std::string& tag = other.object().tag();
    sf::Log::Info("Stay...");
    sf::Log::Info("Tag - {0}", tag);
    if (tag != "TankBaseMissile") return;
    // Counts stay callbacks, not separate missiles: the first two return below and the third
    // freezes the body, so one missile that stays in contact can be enough.
    ++missileCounter;
    if (missileCounter <= 2) return;
    // Held in the blast: the wreck stops where it is and touches nothing more.
    if (auto* body = GetComponent<sf::RigidBody>()) body->SetKinematic(true);
    if (auto* box = GetComponent<sf::BoxCollider>()) box->SetEnabled(false);
}

// The counter decides when the body freezes, so it belongs to the state being compared.
void CollisionWithOther::AddToDigest(sf::StateDigest& digest) const { digest.Add(missileCounter); }

}  // namespace game

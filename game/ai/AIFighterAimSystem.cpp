/*
 * Each update rebuilds the candidate list and then judges the target against it, in that order,
 * since the index only has meaning within the current list. Both steps measure from the same eye
 * with the same limits. The result sits in singleTargetStateInfo, which the attack state reads for
 * its target and firing flags. The half angles are copies made by ResetSettings, so a changed
 * field of view has no effect until that runs again.
 */
#include "game/ai/AIFighterAimSystem.h"

#include "engine/core/Math.h"
#include "engine/core/StateDigest.h"
#include "engine/core/World.h"

namespace game {
namespace {

// The cones are inclusive at their edges; the angle comes out of an arc cosine, so a unit
// placed exactly on an edge must not fall out by a rounding error.
constexpr float kConeEdgeTolerance = 1e-3f;
// Room for a full battle of units in the per-frame searches.
constexpr std::size_t kScratchUnits = 128;

}  // namespace

// The index is left alone, so the next update picks whatever stands at the same place.
void AIFighterAimSystem::UnlockSingleTarget() {
    singleTargetStateInfo.target.reset();
    singleTargetStateInfo.isTargetInFireGunRange = false;
    singleTargetStateInfo.isTargetInMissileAttackRange = false;
}

// Wraps within the list of the last update: index 2 of 3 goes to 0. With an empty list the index
// stays as it is.
void AIFighterAimSystem::SwitchTarget() {
    UnlockSingleTarget();
    const int n = static_cast<int>(m_AttackTargetInSightViewList.size());
    if (n > 0) singleTargetStateInfo.currentTargetIndex = (singleTargetStateInfo.currentTargetIndex + 1) % n;
}

// Angles are measured from the forward axis, so a full cone of 120 degrees becomes 60 to either
// side. The index also returns to 0.
void AIFighterAimSystem::ResetSettings() {
    m_HalfFieldOfView = fieldOfView * 0.5f;
    m_FireGunHalfFieldOfView = fireGunFieldOfView * 0.5f;
    m_AttackTargetInSightViewList.clear();
    singleTargetStateInfo = SingleTargetStateInfo{};
}

// Does nothing until OnStarted has run. Enabling the component again later drops the old target
// and list.
void AIFighterAimSystem::OnEnabled() {
    if (m_HasBeenInit) ResetSettings();
}

void AIFighterAimSystem::OnStarted() {
    // Room for a full battle's worth of units, so the per-frame search never has to grow.
    m_TagScratch.reserve(kScratchUnits);
    m_AttackTargetInSightViewList.reserve(kScratchUnits);
    ResetSettings();
    m_HasBeenInit = true;
}

void AIFighterAimSystem::OnUpdate() {
    ListCandidates();
    UpdateTarget();
}

const sf::Transform& AIFighterAimSystem::Eye() const {
    const sf::Transform* eye = aimSystemTransform.get();
    return eye ? *eye : transform();
}

float AIFighterAimSystem::AngleTo(const sf::SceneObject& unit) const {
    const sf::Transform& eye = Eye();
    return sf::math::Angle(unit.transform().position() - eye.position(), eye.forward());
}

float AIFighterAimSystem::DistanceTo(const sf::SceneObject& unit) const {
    return sf::math::Distance(unit.transform().position(), Eye().position());
}

void AIFighterAimSystem::ListCandidates() {
    m_AttackTargetInSightViewList.clear();
    for (const std::string& tag : attackTargetTagArray) {
        world().FindObjectsWithTag(tag, m_TagScratch);
        for (sf::SceneObject* unit : m_TagScratch) {
            // The fighter may carry one of the tags it hunts, and must not pick itself.
            if (unit == &object()) continue;
            if (AngleTo(*unit) <= m_HalfFieldOfView + kConeEdgeTolerance && DistanceTo(*unit) <= sightViewDistance) {
                m_AttackTargetInSightViewList.emplace_back(unit);
            }
        }
    }
}

void AIFighterAimSystem::UpdateTarget() {
    SingleTargetStateInfo& s = singleTargetStateInfo;
    const int n = static_cast<int>(m_AttackTargetInSightViewList.size());
    // With nobody in sight even a held target is dropped, and the null check below then ends the
    // update.
    if (n == 0) {
        UnlockSingleTarget();
        s.currentTargetIndex = 0;
    } else if (!s.target) {
        // A negative index (a hand-set one) must still land inside the list.
        s.currentTargetIndex = ((s.currentTargetIndex % n) + n) % n;
        // With 3 candidates an index of -1 has become 2, and 5 has become 2 as well.
        s.target = m_AttackTargetInSightViewList[static_cast<std::size_t>(s.currentTargetIndex)];
    }

    const sf::SceneObject* target = s.target.get();
    if (!target || target->isDestroyed() || !target->activeInHierarchy()) {
        UnlockSingleTarget();
        return;
    }
    const float angle = AngleTo(*target);
    const float distance = DistanceTo(*target);
    // These are the same limits as in the listing, so a target picked this frame passes; it is a
    // kept one that can fail here while others remain in sight.
    if (angle > m_HalfFieldOfView + kConeEdgeTolerance || distance > sightViewDistance) {
        UnlockSingleTarget();
    } else if (distance <= attackViewDistance) {
        s.isTargetInMissileAttackRange = true;
        // Set only within the attack distance, so the gun flag is never true without the missile
        // flag. A gun cone of 5 degrees allows 2.5 off the axis.
        s.isTargetInFireGunRange = angle <= m_FireGunHalfFieldOfView + kConeEdgeTolerance;
    } else {
        s.isTargetInMissileAttackRange = false;
        s.isTargetInFireGunRange = false;
    }
}

// The target itself is not added, only its flags and the index.
void AIFighterAimSystem::AddToDigest(sf::StateDigest& digest) const {
    digest.Add(singleTargetStateInfo.isTargetInFireGunRange);
    digest.Add(singleTargetStateInfo.isTargetInMissileAttackRange);
    digest.Add(singleTargetStateInfo.currentTargetIndex);
}

}  // namespace game

/*
 * Turns the hub's aim, sensor and life results into the yes-or-no answers that the guards combine.
 * The systems are looked up on each call, so one may be absent, but the hub itself must not be
 * null.
 */
#include "game/ai/AIFighterTransitionCondition.h"

#include "engine/core/SceneObject.h"
#include "game/ai/AIFighterCenterControlSystem.h"

namespace game {

sf::SceneObject* AIFighterTransitionCondition::Target() const {
    const game::AIFighterAimSystem* aim = m_AIFighterCenterControlSystem->AIFighterAimSystem();
    if (!aim) return nullptr;
    sf::SceneObject* target = aim->singleTargetStateInfo.target.get();
    // A target queued for destruction this frame is already gone for the machine.
    return target && !target->isDestroyed() ? target : nullptr;
}

// Reads the stored flag without checking that a target exists; the guards that use it test
// Target() first.
bool AIFighterTransitionCondition::TargetInMissileAttackRange() const {
    const game::AIFighterAimSystem* aim = m_AIFighterCenterControlSystem->AIFighterAimSystem();
    return aim && aim->singleTargetStateInfo.isTargetInMissileAttackRange;
}

bool AIFighterTransitionCondition::HazardAhead() const {
    const game::AIFighterSensorSystem* sensor = m_AIFighterCenterControlSystem->AIFighterSensorSystem();
    return sensor && (sensor->WillHitUnit || sensor->WillHitGround || sensor->IsHitSomething);
}

bool AIFighterTransitionCondition::Threatened() const {
    const game::AIFighterSensorSystem* sensor = m_AIFighterCenterControlSystem->AIFighterSensorSystem();
    return sensor && (sensor->WillBeAttack || sensor->WillBeAttackByMissile);
}

bool AIFighterAnyToDieCondition::CheckCondition() {
    const game::AIFighterLifeSystem* life = m_AIFighterCenterControlSystem->AIFighterLifeSystem();
    // Damage may carry life below zero, so anything from zero down counts as dead.
    return life && life->LifeCurrent() <= 0;
}

}  // namespace game

// The guards of an AI fighter's state machine. Each holds the fighter's hub and reads what the
// aim, sensor and life systems found this frame; none of them changes anything. A missing
// system reads as "nothing to report": no target, no hazard, no threat, not dead.
#pragma once

#include "game/core/IFSMTransitionCondition.h"

namespace sf {
class SceneObject;
}

namespace game {

class AIFighterCenterControlSystem;

class AIFighterTransitionCondition : public IFSMTransitionCondition {
public:
    explicit AIFighterTransitionCondition(AIFighterCenterControlSystem* hub) : m_AIFighterCenterControlSystem(hub) {}

    bool CheckCondition() override { return false; }

protected:
    // The aim system's target; a destroyed scene object counts as none.
    sf::SceneObject* Target() const;
    bool TargetInMissileAttackRange() const;
    bool HazardAhead() const;  // an obstacle or the ground ahead, or a collision just now
    bool Threatened() const;   // a hostile aircraft or a missile close behind

    // The hub owns the machine that owns this condition, so it always outlives it.
    AIFighterCenterControlSystem* m_AIFighterCenterControlSystem;
};

class AIFighterAnyToDieCondition : public AIFighterTransitionCondition {
public:
    using AIFighterTransitionCondition::AIFighterTransitionCondition;
    bool CheckCondition() override;
};

class AIFighterAnyToAvoidHitCondition : public AIFighterTransitionCondition {
public:
    using AIFighterTransitionCondition::AIFighterTransitionCondition;
    bool CheckCondition() override { return HazardAhead(); }
};

class AIFighterAvoidHitUnitToPatrolCondition : public AIFighterTransitionCondition {
public:
    using AIFighterTransitionCondition::AIFighterTransitionCondition;
    bool CheckCondition() override { return !HazardAhead(); }
};

class AIFighterAnyToEvadeCondition : public AIFighterTransitionCondition {
public:
    using AIFighterTransitionCondition::AIFighterTransitionCondition;
    bool CheckCondition() override { return Threatened(); }
};

class AIFighterEvadeToPatrolCondition : public AIFighterTransitionCondition {
public:
    using AIFighterTransitionCondition::AIFighterTransitionCondition;
    bool CheckCondition() override { return !Threatened(); }
};

class AIFighterPatrolToChaseCondition : public AIFighterTransitionCondition {
public:
    using AIFighterTransitionCondition::AIFighterTransitionCondition;
    bool CheckCondition() override { return Target() && !TargetInMissileAttackRange(); }
};

class AIFighterAttackToChaseCondition : public AIFighterTransitionCondition {
public:
    using AIFighterTransitionCondition::AIFighterTransitionCondition;
    bool CheckCondition() override { return Target() && !TargetInMissileAttackRange(); }
};

class AIFighterPatrolToAttackCondition : public AIFighterTransitionCondition {
public:
    using AIFighterTransitionCondition::AIFighterTransitionCondition;
    bool CheckCondition() override { return Target() && TargetInMissileAttackRange(); }
};

class AIFighterChaseToAttackCondition : public AIFighterTransitionCondition {
public:
    using AIFighterTransitionCondition::AIFighterTransitionCondition;
    bool CheckCondition() override { return Target() && TargetInMissileAttackRange(); }
};

class AIFighterChaseToPatrolCondition : public AIFighterTransitionCondition {
public:
    using AIFighterTransitionCondition::AIFighterTransitionCondition;
    bool CheckCondition() override { return !Target(); }
};

class AIFighterAttackToPatrolCondition : public AIFighterTransitionCondition {
public:
    using AIFighterTransitionCondition::AIFighterTransitionCondition;
    bool CheckCondition() override { return !Target(); }
};

// A dead fighter stays in its die state until the machine is restarted or rebuilt.
class AIFighterDieToExitCondition : public AIFighterTransitionCondition {
public:
    using AIFighterTransitionCondition::AIFighterTransitionCondition;
    bool CheckCondition() override { return false; }
};

}  // namespace game

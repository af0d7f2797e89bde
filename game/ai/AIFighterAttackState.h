// Fighting a target in missile range: hold station at the aim system's best distance behind
// it by matching its forward speed, and fire (missiles first, the gun once every mount is
// empty).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ai/AIFighterAttackWeapons.h"
#include "game/ai/AIFighterFSMState.h"

namespace game {

class AIFighterFlightSystem;
class AIFighterAimSystem;

class AIFighterAttackState : public AIFighterFSMState {
public:
    using AIFighterFSMState::AIFighterFSMState;

    // The throttle in [-1, 1] for a target `distance` away, with the fighter's forward speed
    // `ownSpeed` and the target's `targetSpeed`, against the aim system's attack view
    // distance, best distance and closest allowed distance.
    static float Throttle(float distance, float ownSpeed, float targetSpeed, float attackViewDistance,
                          float attackBestDistance, float avoidCollideDistance);

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    const AIFighterAttackWeapons& Weapons() const { return m_Weapons; }
    const sf::Vec3& Velocity() const { return m_Velocity; }
    const sf::Vec3& AttackTargetVelocity() const { return m_AttackTargetVelocity; }

private:
    sf::Ref<AIFighterFlightSystem> m_AIFighterFlightSystem;
    sf::Ref<AIFighterAimSystem> m_AIFighterAimSystem;
    // The gun and missile references, the launch clock and the mount index live in the
    // weapon step.
    AIFighterAttackWeapons m_Weapons;
    sf::Vec3 m_Velocity{0};
    sf::Vec3 m_LastFramePos{0};
    sf::Vec3 m_AttackTargetVelocity{0};
    sf::Vec3 m_AttackTargetLastFramePos{0};
};

}  // namespace game

// Getting out of the way of an obstacle, the ground or a collision: brake and steer toward the
// flee point the sensor gave on entry, turning twice as fast near the ground or after a hit.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ai/AIFighterFSMState.h"

namespace game {

class AIFighterFlightSystem;
class AIFighterSensorSystem;

class AIFighterAvoidHitState : public AIFighterFSMState {
public:
    using AIFighterFSMState::AIFighterFSMState;

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    const sf::Vec3& AvoidHitUnitPos() const { return m_AvoidHitUnitPos; }

private:
    sf::Ref<AIFighterFlightSystem> m_AIFighterFlightSystem;
    sf::Ref<AIFighterSensorSystem> m_AIFighterSensorSystem;
    // Fixed for the whole stay: chasing a point recomputed every frame from probes that swing
    // with the fighter would never settle.
    sf::Vec3 m_AvoidHitUnitPos{0};
};

}  // namespace game

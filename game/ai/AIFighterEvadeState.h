// Shaking off a threat from behind: hard turns broken by short straight runs, the turn side
// alternating every other interval, and the next evasion starting on the other side from the
// last one.
#pragma once

#include "engine/core/Ref.h"
#include "game/ai/AIFighterFSMState.h"

namespace game {

class AIFighterFlightSystem;

class AIFighterEvadeState : public AIFighterFSMState {
public:
    static constexpr float DirectionDistance = 10;

    using AIFighterFSMState::AIFighterFSMState;

    float m_ChangeDirectionInterval = 2;     // seconds of turning
    float m_NotChangeDirectionInterval = 1;  // seconds of flying straight between turns

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    bool ChangeDirection() const { return m_ChangeDirection; }
    bool IsDirectionRight() const { return m_IsDirectionRight; }

private:
    sf::Ref<AIFighterFlightSystem> m_AIFighterFlightSystem;
    float m_ChangeDirectionCurrentInterval = 0;
    float m_ChangeDirectionTimer = 0;
    bool m_ChangeDirection = true;
    bool m_IsDirectionRight = false;  // kept from one evasion to the next
};

}  // namespace game

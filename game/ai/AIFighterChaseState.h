// Closing in on a target still beyond missile range: full throttle toward a point just behind
// it.
#pragma once

#include "engine/core/Ref.h"
#include "game/ai/AIFighterFSMState.h"

namespace game {

class AIFighterFlightSystem;
class AIFighterAimSystem;

class AIFighterChaseState : public AIFighterFSMState {
public:
    using AIFighterFSMState::AIFighterFSMState;

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

private:
    sf::Ref<AIFighterFlightSystem> m_AIFighterFlightSystem;
    sf::Ref<AIFighterAimSystem> m_AIFighterAimSystem;
};

}  // namespace game

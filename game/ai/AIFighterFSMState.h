// Base of the AI fighter's states: each knows the fighter's hub, through which it reaches the
// systems it reads and commands. The machine's own transition check is used unchanged.
#pragma once

#include "game/core/FSMState.h"

namespace game {

class AIFighterCenterControlSystem;

class AIFighterFSMState : public FSMState {
public:
    explicit AIFighterFSMState(AIFighterCenterControlSystem* hub) : m_AIFighterCenterControlSystem(hub) {}

    AIFighterCenterControlSystem* CenterControlSystem() const { return m_AIFighterCenterControlSystem; }

protected:
    // The hub owns the machine that owns this state, so it always outlives it.
    AIFighterCenterControlSystem* m_AIFighterCenterControlSystem;
};

}  // namespace game

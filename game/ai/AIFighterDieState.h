// The end of a fighter's life: the explosion, the spawner's count, the death event, and back
// to the pool (or, for a fighter placed by hand, gone for good). The machine stays here until
// it is restarted or rebuilt.
#pragma once

#include "game/ai/AIFighterFSMState.h"

namespace game {

class AIFighterDieState : public AIFighterFSMState {
public:
    using AIFighterFSMState::AIFighterFSMState;

    void OnEnter() override;
};

}  // namespace game

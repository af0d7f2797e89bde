// The condition that always holds: the machine's entry uses it to move to the default state.
#pragma once

#include "game/core/IFSMTransitionCondition.h"

namespace game {

class FSMDefaultTransitionCondition : public IFSMTransitionCondition {
public:
    bool CheckCondition() override;
};

}  // namespace game

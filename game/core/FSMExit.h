// The pseudo-state reached from the end state; it has no transitions and does nothing, so a
// machine that gets here stays until it is restarted.
#pragma once

#include "game/core/FSMState.h"

namespace game {

class FSMExit : public FSMState {};

}  // namespace game

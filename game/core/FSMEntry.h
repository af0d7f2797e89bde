// The pseudo-state a machine starts in; its only transition leads to the default state.
#pragma once

#include "game/core/FSMState.h"

namespace game {

class FSMEntry : public FSMState {};

}  // namespace game

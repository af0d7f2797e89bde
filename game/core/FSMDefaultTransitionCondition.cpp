/*
 * Holds unconditionally, so a transition guarded by it alone fires when checked.
 */
#include "game/core/FSMDefaultTransitionCondition.h"

namespace game {

bool FSMDefaultTransitionCondition::CheckCondition() { return true; }

}  // namespace game

/*
 * Names a condition after its runtime class, so derived conditions need no override.
 */
#include "game/core/IFSMTransitionCondition.h"

#include <typeinfo>

#include "engine/core/ClassName.h"

namespace game {

std::string IFSMTransitionCondition::Name() const { return sf::ClassNameOf(typeid(*this)); }

}  // namespace game

#include "game/core/IFSMTransitionCondition.h"

#include <typeinfo>

#include "game/core/ClassName.h"

namespace game {

std::string IFSMTransitionCondition::Name() const { return ClassNameOf(typeid(*this)); }

}  // namespace game

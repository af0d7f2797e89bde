// The short class name of a type, as the game's error lines and debug output show it.
#pragma once

#include <string>
#include <typeinfo>

namespace sf {

// "game::ai::AIPatrolState" gives "AIPatrolState". Namespaces and enclosing scopes are
// dropped; template arguments are kept as written.
std::string ClassNameOf(const std::type_info& type);

}  // namespace sf

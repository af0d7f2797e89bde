// The corner uvs a quad of the map primitives takes, in the order its vertices are added.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace game {

inline constexpr std::array<sf::Vec2, 4> kQuadUVs = {sf::Vec2(0, 1), sf::Vec2(1, 1), sf::Vec2(1, 0), sf::Vec2(0, 0)};

}  // namespace game

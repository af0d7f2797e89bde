// The three rows of the weapon shop.
#pragma once

namespace game {

enum class wpnType { gun = 0, missile = 1, specialmissile = 2 };

}  // namespace game

// The mountain battle "TALGameplay": the mountain world with the material of all ten levels
// in it, the battle every level shares, and the level creator that switches on the stored
// level's part when the battle starts.
#pragma once

#include "engine/core/World.h"

namespace content::mountain {

inline constexpr const char* kSceneName = "TALGameplay";

void BuildMountainScene(sf::World& world);

}  // namespace content::mountain

// The firing range: the player's aircraft armed with its gun and both kinds of missile over
// the mountains, and target drones circling ahead of it, so every weapon can be tried before
// the battles. Drones come back a few seconds after they go down; so does the player after a
// crash.
#pragma once

#include "engine/core/World.h"

namespace content::range {

inline constexpr const char* kSceneName = "range";

void BuildRangeScene(sf::World& world);

}  // namespace content::range

// The mountain world's landscape: the twenty kilometres of ridged peaks the flight test flies
// over, dressed for battle with a snow line well down the slopes and bare rock above the
// forested valleys, under a clear day sky.
#pragma once

#include "content/world/Environment.h"

namespace content::mountain {

// Snow lies above this share of the highest peaks' height (on slopes flat enough to hold it).
inline constexpr float kSnowLine = 0.62f;

Terrain AddMountainWorld(sf::World& world);

}  // namespace content::mountain

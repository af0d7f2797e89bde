// A place to fly: mountains under a day sky and the player's aircraft, as the stored model
// number chooses it, with keyboard controls on desktop and touch controls on phones.
#pragma once

#include "engine/core/World.h"

namespace content::flighttest {

inline constexpr const char* kSceneName = "flighttest";

void BuildFlightTestScene(sf::World& world);

}  // namespace content::flighttest

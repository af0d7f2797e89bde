// The duel: AI fighters of chosen difficulties against each other over the mountains, each side
// brought in by its own spawners from opposite ends of a battle area small enough that they
// meet; optionally with the player flying among the allies. It ends, and says who won, when
// one side has no fighter left or at the time limit (see DuelSetup.h for the settings).
#pragma once

#include "engine/core/World.h"

namespace content::duel {

inline constexpr const char* kSceneName = "duel";

// The square the fighters patrol in, centred on the terrain, and how far from its centre
// each side starts.
inline constexpr float kDuelAreaSize = 6000;
inline constexpr float kSideStartDistance = 2000;

void BuildDuelScene(sf::World& world);

}  // namespace content::duel

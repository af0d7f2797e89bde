// The player as the practice scenes arm them: the chosen aircraft with a full gun of tracer
// rounds, a rack's worth of general and special missiles as their templates are tuned (no
// stored record is read), life and damage, the radar and satellite map over the battle area,
// and a respawn that brings the aircraft back to its start after too long outside the area.
// The firing range and the duel build their player this way; each decides what a crash means.
#pragma once

#include "content/effects/EffectTemplates.h"
#include "content/player/MapsHud.h"
#include "content/player/PlayerAircraft.h"
#include "content/player/PlayerLife.h"

namespace sf {
class World;
}

namespace game {
class EnvironmentAreaSettings;
}

namespace content {

class RangeRespawn;

namespace range {

struct RangePlayer {
    PlayerAircraft aircraft;
    PlayerLife life;
    PlayerMaps maps;
    EffectTemplates effects;
    RangeRespawn* respawn = nullptr;
};

RangePlayer BuildRangePlayer(sf::World& world, PlayerAircraftSpec spec, game::EnvironmentAreaSettings& area,
                             const char* respawnName);

}  // namespace range
}  // namespace content

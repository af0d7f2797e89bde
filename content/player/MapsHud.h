// The battle area and the player's maps: the area with its flat map canvases (one for the
// radar, one for the satellite map, each on a layer only its own camera sees), the radar and
// the satellite map on the aircraft with their frames on screen, the missile alarm, and the
// countdown shown when the aircraft leaves the area.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace game {
class EnvironmentAreaSettings;
class FighterDetectValidBattleArea;
class FighterRadarSystem;
class FighterSateliteSystem;
}  // namespace game

namespace content {

struct PlayerAircraft;

struct BattleAreaSpec {
    sf::Vec3 centre{0};
    float width = 20000;   // along x
    float length = 20000;  // along z
    float band = 4000;     // the out-of-bounds band drawn round it
};

// The battle area over a square terrain of `size` with its corner at the origin, `margin`
// short of its edges so the boundary turns the player round before the ground ends.
BattleAreaSpec AreaOverTerrain(float size, float margin = 1000);
game::EnvironmentAreaSettings* AddBattleArea(sf::World& world, const BattleAreaSpec& spec);

struct PlayerMaps {
    sf::SceneObject* canvas = nullptr;  // the radar's and the satellite map's screen
    game::FighterRadarSystem* radar = nullptr;
    game::FighterSateliteSystem* satellite = nullptr;
    game::FighterDetectValidBattleArea* boundary = nullptr;
};

// Called while the aircraft is still switched off (see PlayerAircraftSpec::arm).
PlayerMaps AddPlayerMaps(sf::World& world, PlayerAircraft& aircraft, game::EnvironmentAreaSettings& area);

}  // namespace content

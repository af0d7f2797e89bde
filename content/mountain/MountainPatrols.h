// The fighters' side of a level: for each spawner of the level's plan, the closed patrol loop
// its fighters fly (a circle of waypoints high enough over every peak beneath it) and the
// spawner on the loop, sending its rounds of the plan's fighter type onto it.
#pragma once

#include <array>
#include <vector>

#include "content/mountain/MountainLevels.h"
#include "content/world/Environment.h"

namespace game {
class AIFighterCenterControlSystem;
class AIFighterSpawner;
class Route;
}  // namespace game

namespace content::mountain {

// How high a loop flies over the highest ground below it.
inline constexpr float kPatrolClearance = 350;
inline constexpr int kFighterTypes = 6;

using FighterTemplates = std::array<game::AIFighterCenterControlSystem*, kFighterTypes>;

struct Patrol {
    game::Route* route = nullptr;
    game::AIFighterSpawner* spawner = nullptr;
};

// Every patrol of `level`, under `parent` (none: at the top of the scene). Switched off,
// routes and spawners wait for the level creator to switch them on.
std::vector<Patrol> BuildPatrols(sf::World& world, const Terrain& terrain, const MountainLevel& level,
                                 const FighterTemplates& templates, sf::SceneObject* parent, bool switchedOn);

}  // namespace content::mountain

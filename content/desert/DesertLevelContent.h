// Builds the content of one desert level into its level group: landing ships with tanks on
// deck sailing for the beach, trucks patrolling the coast and the runway's shoulders, boats
// patrolling offshore, AI fighters sent in from the sea by spawners, the mission timer with
// its display and what ticks it, and the defended depot. Everything starts with its group
// off; the level creator switches on the group of the level being flown.
#pragma once

#include <vector>

#include "content/desert/DesertLevels.h"
#include "content/world/DesertWorld.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace game {
class AIFighterCenterControlSystem;
class AIFighterSpawner;
class CountDown;
class DestinyPoint_Manager;
class EnvironmentAreaSettings;
class FighterLifeSystem;
class MissionManager;
class PoolItem;
}  // namespace game

namespace content::desert {

class MissionClock;

// The templates and scene handles the levels are built from.
struct DesertLevelKit {
    const DesertWorld* desert = nullptr;
    sf::SceneObject* sea = nullptr;  // what the boats float on: it carries the water surface
    sf::SceneObject* truck = nullptr;
    sf::SceneObject* boat = nullptr;
    std::vector<sf::SceneObject*> carriers;  // index = tanks on deck
    std::vector<game::AIFighterCenterControlSystem*> fighters;  // enemy templates, used in turn
    game::PoolItem* explosion = nullptr;
    game::EnvironmentAreaSettings* area = nullptr;
    game::MissionManager* mission = nullptr;
    game::FighterLifeSystem* playerLife = nullptr;
};

struct DesertLevelGroup {
    sf::SceneObject* group = nullptr;
    int enemies = 0;  // units placed that count as kills
    std::vector<sf::SceneObject*> units;  // every ground and sea unit, tanks included
    std::vector<game::AIFighterSpawner*> spawners;
    // What a story level holds back until its intro hands over (the spawners and the clock).
    std::vector<sf::SceneObject*> heldForPlay;
    game::CountDown* timer = nullptr;
    MissionClock* clock = nullptr;
    game::DestinyPoint_Manager* depot = nullptr;
    sf::Vec3 focus{0};  // where the level's action is, for the intro and the start
};

// Where the defended depot stands: by the ground route south-east of the runway.
sf::Vec3 DepotPlace(const DesertWorld& desert);
// Where a level's action is, for its start to face and its intro to show: the depot, the
// beach the ships land on, the boats' stretch of sea, or where the fighters come in.
sf::Vec3 LevelFocus(const DesertWorld& desert, const DesertLevelPlan& plan);

DesertLevelGroup BuildDesertLevelGroup(sf::World& world, const DesertLevelKit& kit, int level,
                                       const DesertLevelPlan& plan, bool story);

}  // namespace content::desert

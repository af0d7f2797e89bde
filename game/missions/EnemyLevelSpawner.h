// What one AI level of the mountain world switches on: its patrol routes and its spawners.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

struct EnemyLevelSpawner {
    std::vector<sf::Ref<sf::SceneObject>> LevelsEnemySpawner_Lst;
    std::vector<sf::Ref<sf::SceneObject>> LevelsPatrollingPath_Lst;
};

}  // namespace game

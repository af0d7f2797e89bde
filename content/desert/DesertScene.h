// The desert battle "TALGameplay_Desert": the desert world, the battle core (player, mission
// flow, controls, start gate), every level's group, the checkpoint course of the landing
// level, the cinematic intros of the story levels and the level creator that switches on the
// stored level's content.
#pragma once

#include <vector>

#include "content/battle/BattleCore.h"
#include "content/desert/DesertCheckpointCourse.h"
#include "content/desert/DesertIntro.h"
#include "content/desert/DesertLevelContent.h"
#include "content/world/DesertWorld.h"
#include "engine/core/World.h"

namespace game {
class LevelCreationDesertManager;
}

namespace content::desert {

inline constexpr const char* kSceneName = "TALGameplay_Desert";

// Where the aircraft starts in each level (entry d - 1) and which way it faces, in Euler
// degrees: the landing level on the runway's approach, the others high over the coast
// facing where the level's action is.
struct DesertStart {
    sf::Vec3 position{0};
    sf::Vec3 rotation{0};
};
std::vector<DesertStart> DesertStarts(const DesertWorld& desert, const std::vector<sf::Vec3>& focus);

void BuildDesertScene(sf::World& world);

}  // namespace content::desert

// The two battle worlds as the menu and the command line pick them: a name, the battle
// scene, the number of levels and the world value the game-state object keeps.
#pragma once

#include <string_view>

#include "game/progress/Constants.h"

namespace content {

struct BattleWorld {
    std::string_view name;
    std::string_view scene;
    int levelCount;
    int worldValue;  // the game-state object's current world
};

inline constexpr BattleWorld kMountainWorld{"mountain", game::Constants::gamePlay, 10, 0};
inline constexpr BattleWorld kDesertWorld{"desert", game::Constants::gameplay_Desert, 10, 1};
inline constexpr BattleWorld kBattleWorlds[] = {kMountainWorld, kDesertWorld};

inline const BattleWorld* FindBattleWorld(std::string_view name) {
    for (const BattleWorld& w : kBattleWorlds) {
        if (w.name == name) return &w;
    }
    return nullptr;
}

inline const BattleWorld* BattleWorldOfScene(std::string_view scene) {
    for (const BattleWorld& w : kBattleWorlds) {
        if (w.scene == scene) return &w;
    }
    return nullptr;
}

// An unknown value is the mountain world, as the game-state object starts.
inline const BattleWorld& BattleWorldOfValue(int value) { return value == kDesertWorld.worldValue ? kDesertWorld : kMountainWorld; }

}  // namespace content

/*
 * Turns the chosen world, level and scene into one consistent battle, in two steps.
 * ResolveBattleChoice checks and completes the options without storing anything; WriteBattleChoice
 * later looks up the world name left there and puts world and level where the game keeps them.
 * Main resolves before it creates the World and writes just before loading the scene, so a run
 * refused in between has changed no stored level.
 */
#include "app/BattleChoice.h"

#include <fmt/format.h>

#include "content/BattleWorlds.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"

namespace sf::app {

bool ResolveBattleChoice(Options& options, std::string& error) {
    if (options.worldName.empty() && !options.level) return true;
    const content::BattleWorld* world = nullptr;
    if (!options.worldName.empty()) {
        world = content::FindBattleWorld(options.worldName);
        if (!world) return error = fmt::format("--world is mountain or desert, not '{0}'", options.worldName), false;
        // A scene equal to the world's own passes; a different one is refused.
        if (!options.scene.empty() && options.scene != world->scene) {
            return error = fmt::format("--world {0} starts the scene {1}; it cannot go with --scene {2}", world->name,
                                       world->scene, options.scene),
                   false;
        }
    } else if (!options.scene.empty()) {
        world = content::BattleWorldOfScene(options.scene);
        if (!world) {
            return error = fmt::format("--level is a battle's level; the scene '{0}' is no battle (use --world)", options.scene),
                   false;
        }
    } else {
        const game::PlayerPrefsManager* state = game::PlayerPrefsManager::instance.get();
        world = &content::BattleWorldOfValue(state ? state->currentWorldVal() : 0);
    }
    // ParseOptions has checked the lower bound; a level that fits the largest world can still be
    // too high for this one.
    if (options.level && *options.level > world->levelCount) {
        return error = fmt::format("the {0} world has levels 1 to {1}, not {2}", world->name, world->levelCount, *options.level),
               false;
    }
    // Needed when --level came without --world: WriteBattleChoice finds its world by this name.
    options.worldName = world->name;
    options.scene = world->scene;
    return true;
}

void WriteBattleChoice(World& world, const Options& options) {
    const content::BattleWorld* chosen = content::FindBattleWorld(options.worldName);
    if (!chosen) return;
    game::PlayerPrefsManager* state = game::PlayerPrefsManager::instance.get();
    if (!state) {
        // The menu makes it in a normal run; a battle started from the command line has none.
        state = world.CreateObject("PlayerPrefsManager")->AddComponent<game::PlayerPrefsManager>();
    }
    state->currentWorldVal(chosen->worldValue);
    if (options.level) {
        // The desert's level is stored apart from the other's. Without --level the stored one
        // stays and is read back below for the log.
        if (chosen->worldValue == content::kDesertWorld.worldValue) game::StorageManager::currentLevel_Desert(*options.level);
        else game::StorageManager::currentLevel(*options.level);
    }
    const int level = chosen->worldValue == content::kDesertWorld.worldValue ? game::StorageManager::currentLevel_Desert()
                                                                             : game::StorageManager::currentLevel();
    Log::Info("Starting the {0} world, level {1}", chosen->name, level);
}

}  // namespace sf::app

/*
 * Turns the stored level number into one of two setups by comparing it with the number of scripted
 * groups: a higher number picks an AI entry, the rest pick a group. Both setups work by switching
 * scene objects on or off, and an empty reference is skipped. Levels that teach a weapon also open
 * an instruction page in a frame that a routine closes again. SetCurrentLevel runs apart from this
 * and writes the unlocks.
 */
#include "game/missions/LevelCreationManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/progress/InstructionPanelSource.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"

namespace game {
namespace {

void Show(const sf::Ref<sf::SceneObject>& object, bool shown) {
    if (sf::SceneObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void LevelCreationManager::OnStarted() {
    const int level = StorageManager::currentLevel();
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get()) prefs->LogAnalyticsEvent("MountainScene");
    sf::Log::Info("current lvl is {0}", level);
    if (level > static_cast<int>(levelObjArr.size())) SetUpAILevel(level);
    else SetUpScriptedLevel(level);
}

void LevelCreationManager::SetUpAILevel(int level) {
    // With 5 scripted groups, level 6 gives entry 0 and level 8 gives entry 2. OnStarted sends
    // only levels above the group count here, so the entry is never negative.
    const int entry = level - static_cast<int>(levelObjArr.size()) - 1;
    if (entry >= static_cast<int>(enemy_levelSpawner_Lst.size())) {
        // Leaves the scene as it was built rather than reading past the list.
        sf::Log::Error("LevelCreationManager: level {0} has no AI entry among {1}", level, enemy_levelSpawner_Lst.size());
        return;
    }
    for (const auto& group : levelObjArr) Show(group, false);
    Show(enemySpawnerCounterObj, true);
    const EnemyLevelSpawner& spawners = enemy_levelSpawner_Lst[static_cast<std::size_t>(entry)];
    // Routes first: a spawner sends its fighters onto its route as it starts.
    for (const auto& path : spawners.LevelsPatrollingPath_Lst) Show(path, true);
    for (const auto& spawner : spawners.LevelsEnemySpawner_Lst) Show(spawner, true);
}

void LevelCreationManager::SetUpScriptedLevel(int level) {
    if (level < 1) {
        sf::Log::Error("LevelCreationManager: no level {0}", level);
        return;
    }
    // The index is in range because OnStarted sends only levels up to the group count here and the
    // check above turns away those below 1. The other groups are not touched and keep the state
    // the scene gave them.
    Show(levelObjArr[static_cast<std::size_t>(level - 1)], true);
    Show(enemySpawnerCounterObj, false);
    switch (level) {
    case 1:
    case 2:  // flown without weapons
        Show(gunObj, false);
        Show(gunUIObj, false);
        Show(switchObj, false);
        Show(missilesObj, false);
        Show(missileUIObj, false);
        break;
    case 3:
        ShowInstructions(gunInstructionPanel);
        Show(gunObj, true);
        Show(gunUIObj, true);
        Show(missilesObj, false);
        Show(switchObj, false);
        Show(missileUIObj, false);
        break;
    // Levels 4 and 5 leave missilesObj and missileUIObj as the scene has them.
    case 4:
        ShowInstructions(missileInstructionPanel);
        Show(gunObj, false);
        Show(gunUIObj, false);
        Show(switchObj, false);
        break;
    case 5:
        ShowInstructions(specialInstructionPanel);
        sf::Log::Info("level 5");
        Show(gunObj, false);
        Show(gunUIObj, false);
        break;
    default:
        break;
    }
}

void LevelCreationManager::ShowInstructions(const sf::Ref<sf::SceneObject>& page) {
    Show(InstructionPanelHead, true);
    if (const auto* panels = world().FindObjectOfType<InstructionPanelSource>(true)) {
        if (sf::SceneObject* first = panels->GetFirstInstructionPanel()) first->SetActive(false);
    }
    Show(page, true);
    StartRoutine(CloseInstructions());
}

sf::Routine LevelCreationManager::CloseInstructions() {
    // Only the frame is switched off afterwards; the page's own active flag stays on.
    co_await sf::WaitForSeconds(INSTRUCTION_TIME);
    Show(InstructionPanelHead, false);
}

void LevelCreationManager::SetCurrentLevel() {
    const int current = StorageManager::currentLevel();
    const int unlocked = StorageManager::UnlockLevelNo();
    sf::Log::Info("current and unlock level num. {0} {1}", current, unlocked);
    if (unlocked < LAST_LEVEL && current == unlocked) StorageManager::UnlockLevelNo(unlocked + 1);
    // Reads the value again so that an unlock made just above counts: winning level 4 as the
    // newest stores 5, and 5 > 4 opens the desert at once. Being outside the unlock test, it also
    // sets the flag when an older level is replayed.
    if (StorageManager::UnlockLevelNo() > DESERT_OPENS_AFTER) {
        if (PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get()) prefs->desertWorldUnlock = true;
    }
}

}  // namespace game

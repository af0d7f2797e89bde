#include "game/missions/LevelCreationManager.h"

#include "engine/core/Log.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"

namespace game {

void LevelCreationManager::SetCurrentLevel() {
    const int current = StorageManager::currentLevel();
    const int unlocked = StorageManager::UnlockLevelNo();
    sf::Log::Info("current and unlock level num. {0} {1}", current, unlocked);
    if (unlocked < LAST_LEVEL && current == unlocked) StorageManager::UnlockLevelNo(unlocked + 1);
    if (StorageManager::UnlockLevelNo() > DESERT_OPENS_AFTER) {
        if (PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get()) prefs->desertWorldUnlock = true;
    }
}

}  // namespace game

#include "game/missions/LevelCreationDesertManager.h"

#include "engine/core/Log.h"
#include "game/progress/StorageManager.h"

namespace game {

void LevelCreationDesertManager::SetCurrentLevel() {
    const int current = StorageManager::currentLevel_Desert();
    const int unlocked = StorageManager::UnlockLevelNo_Desert();
    sf::Log::Info("current and unlock level num. {0} {1}", current, unlocked);
    const int levels = static_cast<int>(levelGrpObj_Lst.size());
    if (unlocked < levels && current == unlocked) StorageManager::UnlockLevelNo_Desert(unlocked + 1);
}

}  // namespace game

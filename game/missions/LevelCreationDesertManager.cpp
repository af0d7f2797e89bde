/*
 * Sets the desert scene up once at start from the stored level number; SetCurrentLevel is a
 * separate entry that writes the unlock. Placement and group choice both map level d to list entry
 * d - 1. The checkpoint level has a branch of its own: one flag turns its course on and turns the
 * fire controls and all level groups off.
 */
#include "game/missions/LevelCreationDesertManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/progress/Constants.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"

namespace game {

void LevelCreationDesertManager::OnStarted() {
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get()) prefs->LogAnalyticsEvent("DesertSelectionScene");
    const int level = StorageManager::currentLevel_Desert();
    sf::Log::Info("current desert level is {0}", level);
    PlaceAircraft(level);

    const bool checkpoints = level == CHECKPOINT_LEVEL;
    if (sf::SceneObject* area = playerArea_Obj.get()) {
        area->SetTag(std::string(checkpoints ? Constants::EnemyTag : Constants::Untagged));
    }
    FireControls_Handler(!checkpoints);
    SetActive(checkPointsObj, checkpoints);
    // Each group is set either way, which overrides what the scene had active. At level 3 only
    // entry 2 goes on; at level 5 none does, even if a fifth group exists.
    for (std::size_t i = 0; i < levelGrpObj_Lst.size(); ++i) {
        SetActive(levelGrpObj_Lst[i], !checkpoints && level == static_cast<int>(i) + 1);
    }
}

void LevelCreationDesertManager::PlaceAircraft(int level) {
    sf::SceneObject* aircraft = airCraft_Obj.get();
    if (!aircraft || level < 1) return;
    const std::size_t entry = static_cast<std::size_t>(level - 1);
    // A level without its own entry keeps the aircraft where the scene put it rather than
    // reading past the list.
    if (entry < airCraftCoordinatesLst.size()) aircraft->transform().SetPosition(airCraftCoordinatesLst[entry]);
    // Checked apart from the position, so a level with only one of the two entries still gets that
    // one.
    if (entry < airCraftRotationCoordinatesLst.size()) {
        aircraft->transform().SetEulerAngles(airCraftRotationCoordinatesLst[entry]);
    }
}

void LevelCreationDesertManager::FireControls_Handler(bool val) {
    for (const sf::Ref<sf::SceneObject>& control : fire_Controls_Obj_Lst) SetActive(control, val);
}

void LevelCreationDesertManager::SetCurrentLevel() {
    const int current = StorageManager::currentLevel_Desert();
    const int unlocked = StorageManager::UnlockLevelNo_Desert();
    sf::Log::Info("current and unlock level num. {0} {1}", current, unlocked);
    const int levels = static_cast<int>(levelGrpObj_Lst.size());
    // With 6 groups, winning level 3 while 3 is the newest open one stores 4; replaying level 2
    // stores nothing, nor does winning level 6.
    if (unlocked < levels && current == unlocked) StorageManager::UnlockLevelNo_Desert(unlocked + 1);
}

void LevelCreationDesertManager::SetActive(const sf::Ref<sf::SceneObject>& object, bool active) {
    if (sf::SceneObject* o = object.get()) o->SetActive(active);
}

}  // namespace game

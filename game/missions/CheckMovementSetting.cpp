/*
 * Derives the visible controls and the spawner from one flag read at start, so the two match. The
 * spawner is only handed over here; CheckMissionController switches it on or off after its wait.
 */
#include "game/missions/CheckMovementSetting.h"

#include "engine/core/SceneObject.h"
#include "game/missions/CheckMissionController.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

void CheckMovementSetting::VirtualisOn(bool isOn) {
    if (sf::SceneObject* v = VirtualObj.get()) v->SetActive(isOn);
    if (sf::SceneObject* t = TouchPadObj.get()) t->SetActive(!isOn);
}

void CheckMovementSetting::OnStarted() {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    const bool touchPad = prefs && prefs->GetControl() != 0;
    VirtualisOn(!touchPad);
    if (CheckMissionController* gate = missionController.get()) {
        gate->AircraftSpawner = touchPad ? spawnPointObj_TP : spawnPointObj_VT;
    }
}

}  // namespace game

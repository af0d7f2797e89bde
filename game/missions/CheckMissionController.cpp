/*
 * Waits in a routine, then decides from the active mission number whether the aircraft's spawner
 * goes on or off.
 */
#include "game/missions/CheckMissionController.h"

#include "engine/core/SceneObject.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/weapons/FighterMissileSystem.h"

namespace game {

void CheckMissionController::OnStarted() { StartRoutine(DelayedStart()); }

sf::Routine CheckMissionController::DelayedStart() {
    co_await sf::WaitForSeconds(LOAD_WAIT);
    WaitForGameLoad();
}

void CheckMissionController::WaitForGameLoad() {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    // Without a PlayerPrefsManager the mission counts as 0, which takes the normal path and
    // switches the spawner on.
    const int mission = prefs ? prefs->activeMissionNumber : 0;
    // Read after the wait, so a spawner that CheckMovementSetting assigned in the meantime is the
    // one switched.
    sf::SceneObject* spawner = AircraftSpawner.get();
    if (mission != MISSION_WITHOUT_AIRCRAFT) {
        if (spawner) spawner->SetActive(true);
        return;
    }
    if (spawner) spawner->SetActive(false);
    for (const auto& missiles : {fighterMissileSystem_TouchPad, fighterMissileSystem_Virtual}) {
        if (FighterMissileSystem* m = missiles.get()) m->m_AimSystemHUDInfo.unitUIItemSizeScale = SMALL_UNIT_MARKERS;
    }
}

}  // namespace game

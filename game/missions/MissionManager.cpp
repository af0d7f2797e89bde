#include "game/missions/MissionManager.h"

#include "engine/core/Log.h"

namespace game {

void MissionManager::OnCreated() { ms_Instance = this; }

void MissionManager::MissileSuccess() {
    isMissionSuccessReward = true;
    missionSuccessEvent.Invoke();
}

void MissionManager::MissionFailure() {
    isMissionSuccessReward = false;
    sf::Log::Info("mission failure call.........");
    // No continue can be offered yet (that needs the rewarded advertisement), so every
    // failure goes straight to the failure panel.
    missionFailureEvent.Invoke();
}

void MissionManager::MissionGameOver() { missionFailureEvent.Invoke(); }

}  // namespace game

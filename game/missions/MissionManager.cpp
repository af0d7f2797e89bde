#include "game/missions/MissionManager.h"

namespace game {

void MissionManager::OnCreated() { ms_Instance = this; }

void MissionManager::MissileSuccess() { missionSuccessEvent.Invoke(); }

}  // namespace game

/*
 * Tells the mission manager to describe the mission once started, if one exists.
 */
#include "content/missions/BriefingStart.h"

#include "game/missions/MissionManager.h"

namespace content {

void BriefingStart::OnStarted() {
    if (game::MissionManager* mission = game::MissionManager::GetInstance()) mission->EnableDescribeMission();
}

}  // namespace content

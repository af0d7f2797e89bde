// The level buttons' records, one per level of each battle world as the battle scenes lay
// them out: button i starts level i + 1, described by its briefing's opening line (mountain)
// or its objective (desert).
#pragma once

#include <vector>

#include "game/menu/CanvasHandler_3D.h"

namespace content::menu {

std::vector<game::mission> MountainMissionRecords();
std::vector<game::missionDesert> DesertMissionRecords();

}  // namespace content::menu

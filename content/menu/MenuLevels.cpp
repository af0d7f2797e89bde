/*
 * Turns the two worlds' level tables into the records the menu's controller holds, in table order,
 * so a record's index matches its button's.
 */
#include "content/menu/MenuLevels.h"

#include "content/desert/DesertLevels.h"
#include "content/mountain/MountainLevels.h"

namespace content::menu {

std::vector<game::mission> MountainMissionRecords() {
    std::vector<game::mission> records;
    for (const mountain::MountainLevel& level : mountain::MountainLevels()) {
        // A level without a briefing gets an empty text, since front() on an empty list is
        // undefined.
        records.push_back({level.number, level.briefing.empty() ? std::string() : level.briefing.front()});
    }
    return records;
}

std::vector<game::missionDesert> DesertMissionRecords() {
    std::vector<game::missionDesert> records;
    const std::vector<desert::DesertLevelPlan>& plans = desert::DesertLevelPlans();
    for (std::size_t i = 0; i < plans.size(); ++i) records.push_back({static_cast<int>(i) + 1, plans[i].objective});
    return records;
}

}  // namespace content::menu

#include "game/progress/AirCraftLockStatus.h"

#include "engine/core/Log.h"
#include "game/progress/RecordJson.h"
#include "game/progress/StorageManager.h"

namespace game {

AirCraftLockStatus AirCraftLockStatus::airCrftLockStatus = AirCraftLockStatus::Initial();

void AirCraftLockStatus::InitializeAirCraftSelectionList() {
    // A text that does not decode (the reader has logged it) leaves the player as new: only
    // the first model open, rather than every model open or none.
    std::optional<AirCraftLockStatus> stored = StorageManager::ReadAirCraftLockStatus();
    airCrftLockStatus = stored ? *stored : Initial();
    // A shorter stored list keeps the models it does not name locked, so each can be bought.
    while (airCrftLockStatus.isLocked.size() < static_cast<std::size_t>(kModelCount))
        airCrftLockStatus.isLocked.push_back(true);
}

void AirCraftLockStatus::SetLockUnlockStatusData(int index) {
    sf::Log::Info("index {0}", index);
    std::vector<bool>& locked = airCrftLockStatus.isLocked;
    if (index < 0 || index >= static_cast<int>(locked.size())) {
        sf::Log::Error("no aircraft {0} in a lock list of {1}", index, locked.size());
        return;
    }
    locked[static_cast<std::size_t>(index)] = false;
    const std::string json = airCrftLockStatus.ToJson();
    sf::Log::Info("purchase {0}", json);
    StorageManager::lockUnlockAirCraftData(json);
}

AirCraftLockStatus AirCraftLockStatus::Initial(int models) {
    AirCraftLockStatus status;
    for (int i = 0; i < models; ++i) status.isLocked.push_back(i != 0);
    return status;
}

std::string AirCraftLockStatus::ToJson() const {
    RecordJson::Object o;
    o["isLocked"] = isLocked;
    return RecordJson::Dump(o);
}

std::optional<AirCraftLockStatus> AirCraftLockStatus::FromJson(std::string_view text) {
    std::optional<RecordJson::Object> o = RecordJson::ParseObject(text);
    AirCraftLockStatus status;
    if (!o || !RecordJson::ReadBoolList(*o, "isLocked", status.isLocked)) return std::nullopt;
    return status;
}

}  // namespace game

#include "game/progress/AirCraftLockStatus.h"

#include "game/progress/RecordJson.h"

namespace game {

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

/*
 * Converts lock flags to a JSON object with one "unlockVal" array and back; an object without that
 * member succeeds and leaves `flags` as passed in.
 */
#include "game/progress/WeaponRowLockFlags.h"

#include "game/progress/RecordJson.h"

namespace game::detail {

std::string LockFlagsToJson(const std::vector<bool>& flags) {
    RecordJson::Object o;
    o["unlockVal"] = flags;
    return RecordJson::Dump(o);
}

bool LockFlagsFromJson(std::string_view text, std::vector<bool>& flags) {
    std::optional<RecordJson::Object> o = RecordJson::ParseObject(text);
    return o && RecordJson::ReadBoolList(*o, "unlockVal", flags);
}

}  // namespace game::detail

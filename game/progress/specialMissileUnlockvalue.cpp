/*
 * Converts a list of flags to JSON text and back, with ToJson and FromJson sharing the key
 * "unlockVal".
 */
#include "game/progress/specialMissileUnlockvalue.h"

#include "game/progress/RecordJson.h"

namespace game {

std::string specialMissileUnlockvalue::ToJson() const {
    RecordJson::Object o;
    o["unlockVal"] = unlockVal;
    return RecordJson::Dump(o);
}

std::optional<specialMissileUnlockvalue> specialMissileUnlockvalue::FromJson(std::string_view text) {
    std::optional<RecordJson::Object> o = RecordJson::ParseObject(text);
    specialMissileUnlockvalue flags;
    // A failed parse or list read gives nothing, not partly filled flags.
    if (!o || !RecordJson::ReadBoolList(*o, "unlockVal", flags.unlockVal)) return std::nullopt;
    return flags;
}

}  // namespace game

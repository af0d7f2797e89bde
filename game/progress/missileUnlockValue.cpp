/*
 * Writes a list of flags as one JSON member, "unlockVal", and reads it back under that same key.
 */
#include "game/progress/missileUnlockValue.h"

#include "game/progress/RecordJson.h"

namespace game {

std::string missileUnlockValue::ToJson() const {
    RecordJson::Object o;
    o["unlockVal"] = unlockVal;
    return RecordJson::Dump(o);
}

std::optional<missileUnlockValue> missileUnlockValue::FromJson(std::string_view text) {
    std::optional<RecordJson::Object> o = RecordJson::ParseObject(text);
    missileUnlockValue flags;
    // The order matters: *o is read only after the parse succeeded.
    if (!o || !RecordJson::ReadBoolList(*o, "unlockVal", flags.unlockVal)) return std::nullopt;
    return flags;
}

}  // namespace game

/*
 * Turns the gun row's lock flags into a JSON object with the one member "unlockVal" and back.
 */
#include "game/progress/gunUnlockValue.h"

#include "game/progress/RecordJson.h"

namespace game {

std::string gunUnlockValue::ToJson() const {
    RecordJson::Object o;
    o["unlockVal"] = unlockVal;
    return RecordJson::Dump(o);
}

std::optional<gunUnlockValue> gunUnlockValue::FromJson(std::string_view text) {
    std::optional<RecordJson::Object> o = RecordJson::ParseObject(text);
    gunUnlockValue flags;
    // The parse result is checked before it is dereferenced.
    if (!o || !RecordJson::ReadBoolList(*o, "unlockVal", flags.unlockVal)) return std::nullopt;
    return flags;
}

}  // namespace game

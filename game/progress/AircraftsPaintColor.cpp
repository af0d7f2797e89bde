/*
 * Builds the default paint list and converts lists to and from a JSON object holding one integer
 * array.
 */
#include "game/progress/AircraftsPaintColor.h"

#include "game/progress/RecordJson.h"

namespace game {

AircraftsPaintColor AircraftsPaintColor::Initial(int models) {
    AircraftsPaintColor paint;
    // A negative count gives an empty list; cast directly to size_t it would become enormous.
    paint.aircraftPaintColorIndexArr.assign(static_cast<std::size_t>(models > 0 ? models : 0), 0);
    return paint;
}

std::string AircraftsPaintColor::ToJson() const {
    RecordJson::Object o;
    o["aircraftPaintColorIndexArr"] = aircraftPaintColorIndexArr;
    return RecordJson::Dump(o);
}

std::optional<AircraftsPaintColor> AircraftsPaintColor::FromJson(std::string_view text) {
    std::optional<RecordJson::Object> o = RecordJson::ParseObject(text);
    AircraftsPaintColor paint;
    // Parsing is tested first, so a failed parse is not dereferenced.
    if (!o || !RecordJson::ReadIntList(*o, "aircraftPaintColorIndexArr", paint.aircraftPaintColorIndexArr)) {
        return std::nullopt;
    }
    return paint;
}

}  // namespace game

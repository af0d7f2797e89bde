// The paint of each aircraft model, in selection order: an index into the palette of paint colours.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct AircraftsPaintColor {
    std::vector<int> aircraftPaintColorIndexArr;

    bool operator==(const AircraftsPaintColor&) const = default;

    // Nothing painted yet: palette entry 0 for every model.
    static AircraftsPaintColor Initial(int models);

    std::string ToJson() const;
    static std::optional<AircraftsPaintColor> FromJson(std::string_view text);
};

}  // namespace game

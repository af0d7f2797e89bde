// Lock flags of the gun row of the weapon shop, one per slot in shop order: true while the
// slot is still locked (its lock cover shows), false once bought.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct gunUnlockValue {
    std::vector<bool> unlockVal;

    bool operator==(const gunUnlockValue&) const = default;

    std::string ToJson() const;
    static std::optional<gunUnlockValue> FromJson(std::string_view text);
};

}  // namespace game

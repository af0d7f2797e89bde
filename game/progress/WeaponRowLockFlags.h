// Lock flags of one row of the weapon shop (guns, missiles, special missiles), one per slot in
// shop order: true while the slot is still locked (its lock cover shows), false once bought.
// The three rows are stored under their own keys with one layout, {"unlockVal":[...]}.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

namespace detail {
std::string LockFlagsToJson(const std::vector<bool>& flags);
bool LockFlagsFromJson(std::string_view text, std::vector<bool>& flags);
}  // namespace detail

template <class Row>
struct WeaponRowLockFlags {
    std::vector<bool> unlockVal;

    bool operator==(const WeaponRowLockFlags&) const = default;

    std::string ToJson() const { return detail::LockFlagsToJson(unlockVal); }
    static std::optional<WeaponRowLockFlags> FromJson(std::string_view text) {
        WeaponRowLockFlags flags;
        if (!detail::LockFlagsFromJson(text, flags.unlockVal)) return std::nullopt;
        return flags;
    }
};

// The stored records, under the names the game gives them.
using gunUnlockValue = WeaponRowLockFlags<struct GunRow>;
using missileUnlockValue = WeaponRowLockFlags<struct MissileRow>;
using specialMissileUnlockvalue = WeaponRowLockFlags<struct SpecialMissileRow>;

}  // namespace game

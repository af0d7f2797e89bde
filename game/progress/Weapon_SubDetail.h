// One weapon of the shop as it is stored: its statistics, the ammunition owned, its unlock price
// and whether it is the equipped one of its type. Stored as compact JSON with the members in
// declaration order; a list of records is each record's JSON followed by "?".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/WpnNm.h"
#include "game/progress/wpnType.h"

namespace game {

struct Weapon_SubDetail {
    WpnNm wpnNm_Value = WpnNm::GUN1;
    wpnType wpn_Type = wpnType::gun;
    int power = 0;            // damage: a tenth per bullet for guns, the hit damage for missiles
    int speed = 0;            // bullet speed or missile acceleration
    int rate = 0;             // gun heat capacity or missile turn rate
    int ammo = 0;             // rounds or missiles owned
    int weaponUnlockVal = 0;  // gold that unlocks it in the shop
    bool isEquipt = false;

    bool operator==(const Weapon_SubDetail&) const = default;

    std::string ToJson() const;
    // Missing members read as 0 / false. Nothing for a text that is not such a record, or whose
    // weapon name or type is not one of ours.
    static std::optional<Weapon_SubDetail> FromJson(std::string_view text);

    static std::string ToList(const std::vector<Weapon_SubDetail>& records);
    // The empty text is the empty list. Nothing when any piece is not a record, or when the text
    // does not end with "?".
    static std::optional<std::vector<Weapon_SubDetail>> FromList(std::string_view text);
};

}  // namespace game

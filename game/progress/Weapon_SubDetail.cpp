/*
 * Converts weapon records to and from their stored text, one JSON object per record with a "?"
 * after each. The list methods build on the single-record ones, whose member names must match or
 * saved values would silently read as defaults.
 */
#include "game/progress/Weapon_SubDetail.h"

#include "game/progress/RecordJson.h"

namespace game {

std::string Weapon_SubDetail::ToJson() const {
    RecordJson::Object o;
    o["wpnNm_Value"] = static_cast<int>(wpnNm_Value);
    o["wpn_Type"] = static_cast<int>(wpn_Type);
    o["power"] = power;
    o["speed"] = speed;
    o["rate"] = rate;
    o["ammo"] = ammo;
    o["weaponUnlockVal"] = weaponUnlockVal;
    o["isEquipt"] = isEquipt;
    return RecordJson::Dump(o);
}

std::optional<Weapon_SubDetail> Weapon_SubDetail::FromJson(std::string_view text) {
    std::optional<RecordJson::Object> o = RecordJson::ParseObject(text);
    if (!o) return std::nullopt;
    Weapon_SubDetail r;
    // Both enums are read as plain ints first, so that the range test below runs before any cast.
    // It relies on GUN1 and SMSL5, and gun and specialmissile, being the lowest and highest
    // values.
    int name = 0;
    int type = 0;
    const bool ok = RecordJson::ReadInt(*o, "wpnNm_Value", name) && RecordJson::ReadInt(*o, "wpn_Type", type) &&
                    RecordJson::ReadInt(*o, "power", r.power) && RecordJson::ReadInt(*o, "speed", r.speed) &&
                    RecordJson::ReadInt(*o, "rate", r.rate) && RecordJson::ReadInt(*o, "ammo", r.ammo) &&
                    RecordJson::ReadInt(*o, "weaponUnlockVal", r.weaponUnlockVal) &&
                    RecordJson::ReadBool(*o, "isEquipt", r.isEquipt);
    if (!ok || name < static_cast<int>(WpnNm::GUN1) || name > static_cast<int>(WpnNm::SMSL5) ||
        type < static_cast<int>(wpnType::gun) || type > static_cast<int>(wpnType::specialmissile)) {
        return std::nullopt;
    }
    r.wpnNm_Value = static_cast<WpnNm>(name);
    r.wpn_Type = static_cast<wpnType>(type);
    return r;
}

std::string Weapon_SubDetail::ToList(const std::vector<Weapon_SubDetail>& records) {
    std::string list;
    for (const Weapon_SubDetail& r : records) {
        list += r.ToJson();
        // The last record gets its "?" too, which lets a reader notice a cut-short list. The mark
        // can't occur inside a record, which holds only fixed names, numbers and a bool.
        list += '?';
    }
    return list;
}

// For A?B? the loop decodes A, drops A?, decodes B and ends on the empty rest. Empty text gives an
// empty list, not a failure.
std::optional<std::vector<Weapon_SubDetail>> Weapon_SubDetail::FromList(std::string_view text) {
    std::vector<Weapon_SubDetail> records;
    while (!text.empty()) {
        const std::size_t end = text.find('?');
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        std::optional<Weapon_SubDetail> record = FromJson(text.substr(0, end));
        if (!record) return std::nullopt;
        records.push_back(*record);
        text.remove_prefix(end + 1);
    }
    return records;
}

}  // namespace game

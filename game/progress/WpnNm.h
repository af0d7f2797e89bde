// The fifteen weapons of the shop, five per type, in shop order.
#pragma once

#include <string_view>

namespace game {

enum class WpnNm {
    GUN1 = 0, GUN2 = 1, GUN3 = 2, GUN4 = 3, GUN5 = 4,
    MSL1 = 5, MSL2 = 6, MSL3 = 7, MSL4 = 8, MSL5 = 9,
    SMSL1 = 10, SMSL2 = 11, SMSL3 = 12, SMSL4 = 13, SMSL5 = 14,
};

// The weapon's name as the shop's log lines write it ("GUN1" … "SMSL5"); none out of range.
constexpr std::string_view WpnNmName(WpnNm name) {
    constexpr std::string_view kNames[] = {"GUN1", "GUN2",  "GUN3",  "GUN4",  "GUN5",  "MSL1",  "MSL2", "MSL3",
                                           "MSL4", "MSL5",  "SMSL1", "SMSL2", "SMSL3", "SMSL4", "SMSL5"};
    const int i = static_cast<int>(name);
    return i >= 0 && i < 15 ? kNames[i] : std::string_view();
}

}  // namespace game

// The fifteen weapons of the shop, five per type, in shop order.
#pragma once

namespace game {

enum class WpnNm {
    GUN1 = 0, GUN2 = 1, GUN3 = 2, GUN4 = 3, GUN5 = 4,
    MSL1 = 5, MSL2 = 6, MSL3 = 7, MSL4 = 8, MSL5 = 9,
    SMSL1 = 10, SMSL2 = 11, SMSL3 = 12, SMSL4 = 13, SMSL5 = 14,
};

}  // namespace game

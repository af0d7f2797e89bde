// The ammunition packs the shop sells: for every weapon, in name order within its type (entry 0
// for GUN1, MSL1 and SMSL1 up to entry 4 for GUN5, MSL5 and SMSL5), the pack sizes and their
// prices in gold, two arrays of one length. The slider on the ammunition panel picks the pack.
#pragma once

#include <vector>

namespace game {

struct GunAmmoPricNValue {
    std::vector<int> gunAmmoValArr;
    std::vector<int> gunAmmoGoldPriceArr;
};

struct MissileAmmoPriceNValue {
    std::vector<int> missileAmmoValArr;
    std::vector<int> missileAmmoGoldPriceArr;
};

struct SpecialMissileAmmoPriceNValue {
    std::vector<int> specialMissileAmmoValArr;
    std::vector<int> specialMissileAmmoGoldPriceArr;
};

struct AllWpnAmmoPriceNValue {
    std::vector<GunAmmoPricNValue> gunAmmoPriceNValueObj;
    std::vector<MissileAmmoPriceNValue> missileAmmoPriceNValueObj;
    std::vector<SpecialMissileAmmoPriceNValue> specialMissileAmmoPriceNValueObj;
};

}  // namespace game

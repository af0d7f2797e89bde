#include "content/menu/WeaponShopData.h"

#include <cmath>

namespace content::menu {
namespace {

using game::WpnNm;
using game::wpnType;

game::Weapon_SubDetail Record(WpnNm name, wpnType type, int power, int speed, int rate, int ammo, int price) {
    game::Weapon_SubDetail r;
    r.wpnNm_Value = name;
    r.wpn_Type = type;
    r.power = power;
    r.speed = speed;
    r.rate = rate;
    r.ammo = ammo;
    r.weaponUnlockVal = price;
    return r;
}

// Dearer weapons take dearer rounds: a quarter more per step along the row, to the ten.
std::vector<int> PricesFor(const std::array<int, kAmmoPackCount>& first, int step) {
    std::vector<int> prices;
    for (int base : first) prices.push_back(static_cast<int>(std::lround(base * (1 + 0.25 * step) / 10.0)) * 10);
    return prices;
}

}  // namespace

// The first gun is the battle's configured cannon: 2 damage a round (power / 10), 300 m/s, a
// heat capacity of 10 (over three seconds of fire before it overheats), a thousand rounds.
const WeaponShopRow& ShopGuns() {
    static const WeaponShopRow row{
        "GUNS", "BURST", "ROUNDS",
        {{
            {"VULCAN", Record(WpnNm::GUN1, wpnType::gun, 20, 300, 10, 1000, 0)},
            {"TWIN-20", Record(WpnNm::GUN2, wpnType::gun, 30, 340, 12, 600, 2000)},
            {"ROTARY", Record(WpnNm::GUN3, wpnType::gun, 40, 380, 14, 600, 5000)},
            {"AVENGER", Record(WpnNm::GUN4, wpnType::gun, 50, 420, 16, 600, 9000)},
            {"RAILGUN", Record(WpnNm::GUN5, wpnType::gun, 60, 460, 18, 600, 14000)},
        }},
    };
    return row;
}

// The first missile is the battle's general missile: 40 damage, 60 m/s² of motor, 80 °/s of
// turn, a hundred in stock.
const WeaponShopRow& ShopMissiles() {
    static const WeaponShopRow row{
        "MISSILES", "TURN", "MISSILES",
        {{
            {"DART", Record(WpnNm::MSL1, wpnType::missile, 40, 60, 80, 100, 0)},
            {"VIPER", Record(WpnNm::MSL2, wpnType::missile, 50, 64, 86, 20, 3000)},
            {"FALCON", Record(WpnNm::MSL3, wpnType::missile, 65, 68, 92, 20, 6000)},
            {"HARPY", Record(WpnNm::MSL4, wpnType::missile, 80, 72, 98, 20, 10000)},
            {"TALON", Record(WpnNm::MSL5, wpnType::missile, 100, 76, 105, 20, 15000)},
        }},
    };
    return row;
}

// The first special missile is the battle's heavy lock-on round: 80 damage, 70 m/s², 100 °/s,
// 36 in stock.
const WeaponShopRow& ShopSpecialMissiles() {
    static const WeaponShopRow row{
        "SPECIAL", "TURN", "MISSILES",
        {{
            {"HYDRA", Record(WpnNm::SMSL1, wpnType::specialmissile, 80, 70, 100, 36, 0)},
            {"TEMPEST", Record(WpnNm::SMSL2, wpnType::specialmissile, 95, 74, 106, 12, 4000)},
            {"HAMMER", Record(WpnNm::SMSL3, wpnType::specialmissile, 110, 78, 112, 12, 8000)},
            {"THUNDER", Record(WpnNm::SMSL4, wpnType::specialmissile, 130, 82, 118, 12, 12000)},
            {"NOVA", Record(WpnNm::SMSL5, wpnType::specialmissile, 150, 86, 125, 12, 18000)},
        }},
    };
    return row;
}

std::vector<bool> ShopInitialLocks() { return {false, true, true, true, true}; }

game::AllWpnAmmoPriceNValue ShopAmmoPacks() {
    const std::vector<int> rounds{50, 100, 250, 500};
    const std::array<int, kAmmoPackCount> roundPrices{300, 550, 1250, 2250};
    const std::vector<int> missiles{5, 10, 20, 40};
    const std::array<int, kAmmoPackCount> missilePrices{250, 450, 800, 1500};
    const std::vector<int> specials{2, 4, 8, 16};
    const std::array<int, kAmmoPackCount> specialPrices{300, 550, 1000, 1800};
    game::AllWpnAmmoPriceNValue packs;
    for (int step = 0; step < 5; ++step) {
        packs.gunAmmoPriceNValueObj.push_back({rounds, PricesFor(roundPrices, step)});
        packs.missileAmmoPriceNValueObj.push_back({missiles, PricesFor(missilePrices, step)});
        packs.specialMissileAmmoPriceNValueObj.push_back({specials, PricesFor(specialPrices, step)});
    }
    return packs;
}

}  // namespace content::menu

// What the weapon shop sells: five guns, five missiles and five special missiles with their
// statistics, the ammunition each starts with and its unlock price, and the ammunition packs of
// every weapon. The first weapon of each row is free and flies as a battle's aircraft is armed
// when the player has never opened the shop; each one further along hits harder, flies faster
// and turns (or cools) better, and costs more.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "game/progress/Weapon_SubDetail.h"
#include "game/shop/AllWpnAmmoPriceNValue.h"

namespace content::menu {

struct WeaponShopItem {
    std::string_view name;  // as the card shows it
    game::Weapon_SubDetail record;
};

struct WeaponShopRow {
    std::string_view tab;         // the row's tab
    std::string_view rateCaption; // what `rate` means for this kind
    std::string_view ammoCaption; // what `ammo` counts
    std::array<WeaponShopItem, 5> items;
};

const WeaponShopRow& ShopGuns();
const WeaponShopRow& ShopMissiles();
const WeaponShopRow& ShopSpecialMissiles();

// True = locked: the first slot of each row is open from the start.
std::vector<bool> ShopInitialLocks();

// Packs per weapon on the ammunition slider, and their sizes and prices.
constexpr int kAmmoPackCount = 4;
game::AllWpnAmmoPriceNValue ShopAmmoPacks();

}  // namespace content::menu

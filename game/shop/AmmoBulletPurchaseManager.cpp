/*
 * Runs the ammunition panel for one weapon slot at a time. One of the Addweapon methods puts the
 * slot on the panel and copies its packs from the price table; SetScrollBulletVal then turns the
 * slider position into a pack, shows it and sets the purchase button. purchaseAmmoBullet takes the
 * gold, fills the slot, has the shop store that row and closes the panel. The slot's weapon type
 * decides which pair of lists is read, so weaponObj has to be set before the rest has any effect.
 */
#include "game/shop/AmmoBulletPurchaseManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/progress/StorageManager.h"
#include "game/shop/UpgradeMenuManager.h"
#include "game/shop/Wpn_Purchase_Manger.h"

namespace game {
namespace {

// The table entry of a weapon within its row (0 for the row's first name), or -1 for a weapon
// of another row.
int EntryOf(WpnNm name, WpnNm first) {
    // Relies on the five names of a row standing next to each other in WpnNm: counted from MSL1,
    // MSL3 gives 2, while a name before MSL1 or past MSL5 gives -1.
    const int entry = static_cast<int>(name) - static_cast<int>(first);
    return entry >= 0 && entry < 5 ? entry : -1;
}

// Leaves out untouched when it returns false, so callers must test the result before using the
// value. The lower bound matters as much as the upper, because a pack index can be negative.
bool At(const std::vector<int>& values, int index, int& out) {
    if (index < 0 || index >= static_cast<int>(values.size())) return false;
    out = values[static_cast<std::size_t>(index)];
    return true;
}

// The price of `pack` in table entry `entry`.
template <class Entry>
bool PriceIn(const std::vector<Entry>& table, int entry, std::vector<int> Entry::*prices, int pack, int& price) {
    // The member pointer says which price list of the entry to read, so one template serves the
    // three entry types. A bad entry and a bad pack both end in false.
    if (entry < 0 || entry >= static_cast<int>(table.size())) return false;
    return At(table[static_cast<std::size_t>(entry)].*prices, pack, price);
}

}  // namespace

void AmmoBulletPurchaseManager::AddweaponObj(Wpn_Purchase_Manger& slot) {
    // Set first, because SetScrollBulletVal below works on the slot held here and reads its type.
    weaponObj = &slot;
    sf::Log::Info("gun name val {0}", WpnNmName(slot.wpn_subdetail_Obj.wpnNm_Value));
    const int entry = EntryOf(slot.wpn_subdetail_Obj.wpnNm_Value, WpnNm::GUN1);
    const auto& table = allWpnAmmoPriceNValueObj.gunAmmoPriceNValueObj;
    if (entry >= 0 && entry < static_cast<int>(table.size())) {
        // The two lists are replaced together from one entry, so a single pack index fits both.
        gunAmmoValArr = table[static_cast<std::size_t>(entry)].gunAmmoValArr;
        gunAmmoGoldPriceArr = table[static_cast<std::size_t>(entry)].gunAmmoGoldPriceArr;
    }
    // Shows the price for the slider's present position, which stays where the last weapon left
    // it.
    if (int price = 0; At(gunAmmoGoldPriceArr, PackIndex(), price)) ShowPrice(price);
    SetScrollBulletVal();
}

void AmmoBulletPurchaseManager::AddweaponMissileObj(Wpn_Purchase_Manger& slot) {
    weaponObj = &slot;
    sf::Log::Info("missile name val {0}", WpnNmName(slot.wpn_subdetail_Obj.wpnNm_Value));
    // Same steps as for guns, but counted from MSL1 and filling the missile lists, so each type
    // keeps its own pair.
    const int entry = EntryOf(slot.wpn_subdetail_Obj.wpnNm_Value, WpnNm::MSL1);
    const auto& table = allWpnAmmoPriceNValueObj.missileAmmoPriceNValueObj;
    if (entry >= 0 && entry < static_cast<int>(table.size())) {
        mslAmmoValArr = table[static_cast<std::size_t>(entry)].missileAmmoValArr;
        mslAmmoGoldPriceArr = table[static_cast<std::size_t>(entry)].missileAmmoGoldPriceArr;
    }
    if (int price = 0; At(mslAmmoGoldPriceArr, PackIndex(), price)) ShowPrice(price);
    SetScrollBulletVal();
}

void AmmoBulletPurchaseManager::AddweaponSpecialMissileObj(Wpn_Purchase_Manger& slot) {
    weaponObj = &slot;
    sf::Log::Info("special missile name val {0}", WpnNmName(slot.wpn_subdetail_Obj.wpnNm_Value));
    // Counted from SMSL1; a name of another row gives -1 and reads nothing from this table.
    const int entry = EntryOf(slot.wpn_subdetail_Obj.wpnNm_Value, WpnNm::SMSL1);
    const auto& table = allWpnAmmoPriceNValueObj.specialMissileAmmoPriceNValueObj;
    if (entry >= 0 && entry < static_cast<int>(table.size())) {
        specialMslAmmoValArr = table[static_cast<std::size_t>(entry)].specialMissileAmmoValArr;
        special_mslAmmoGoldPriceArr = table[static_cast<std::size_t>(entry)].specialMissileAmmoGoldPriceArr;
    }
    if (int price = 0; At(special_mslAmmoGoldPriceArr, PackIndex(), price)) ShowPrice(price);
    SetScrollBulletVal();
}

void AmmoBulletPurchaseManager::SetScrollBulletVal() {
    const Wpn_Purchase_Manger* slot = weaponObj.get();
    if (!slot) return;  // the slider moved before a weapon came on the panel
    sf::Log::Info("weapon type {0}", wpnTypeName(slot->wpn_subdetail_Obj.wpn_Type));
    const int pack = PackIndex();
    int size = 0;
    int price = 0;
    // Both lists must hold the pack before either text changes, so size and price on the panel
    // belong together. Otherwise the texts stay as they were.
    if (At(*Sizes(), pack, size) && At(*Prices(), pack, price)) {
        if (sf::UiText* text = AmmoValTxt.get()) text->SetText(std::to_string(size));
        ShowPrice(price);
    }
    int tested = 0;
    // The button follows a second lookup, made through the purchase index and not the lists shown
    // above. The two agree while that index names the weapon on the panel, so set the index before
    // the slider is handled.
    if (TestedPrice(tested)) {
        setbtnValueColor(tested);
    } else {
        // No pack there to sell.
        sf::Log::Error("AmmoBulletPurchaseManager: no pack {0} for {1}", pack, WpnNmName(slot->wpn_subdetail_Obj.wpnNm_Value));
        if (sf::UiButton* button = purchaseBtn.get()) button->SetInteractable(false);
    }
}

void AmmoBulletPurchaseManager::setbtnValueColor(int purchasePrice) {
    sf::Log::Info("purchase price {0}", purchasePrice);
    // Gold equal to the price is enough: 500 gold buys a pack at 500, 499 does not.
    const bool affordable = StorageManager::totalAmount() >= purchasePrice;
    if (sf::UiText* text = AmmoGoldPriceTxt.get()) text->SetColor(affordable ? priceColor : priceShortColor);
    if (sf::UiButton* button = purchaseBtn.get()) button->SetInteractable(affordable);
}

void AmmoBulletPurchaseManager::purchaseAmmoBullet() {
    Wpn_Purchase_Manger* slot = weaponObj.get();
    if (!slot) return;
    const int pack = PackIndex();
    int size = 0;
    int price = 0;
    // Checked before any gold moves, so a pack missing from either list costs nothing and leaves
    // the panel open.
    if (!At(*Sizes(), pack, size) || !At(*Prices(), pack, price)) {
        sf::Log::Error("AmmoBulletPurchaseManager: no pack {0} for {1}", pack, WpnNmName(slot->wpn_subdetail_Obj.wpnNm_Value));
        return;
    }
    StorageManager::totalAmount(StorageManager::totalAmount() - price);
    slot->AddAmmo(size);
    // The row is stored after AddAmmo, so the list written reflects the slot as the purchase left
    // it. Without a shop instance the gold is still paid and the slot still filled, but no row is
    // written from here.
    if (UpgradeMenuManager* shop = UpgradeMenuManager::Instance()) {
        switch (slot->wpn_subdetail_Obj.wpn_Type) {
            case wpnType::gun: shop->StoreGunWeaponData(); break;
            case wpnType::missile: shop->StoreMissileWeaponData(); break;
            case wpnType::specialmissile: shop->StoreSpecialMissileWeaponData(); break;
        }
    }
    // Reads the total again after the payment, so the menu shows the new balance.
    if (CanvasHandler_3D* menu = CanvasHandler_3D::Instance()) menu->Set_Gold_Value_Txt(StorageManager::totalAmount());
    ClosePanel();
}

void AmmoBulletPurchaseManager::ClosePanel() { object().SetActive(false); }

int AmmoBulletPurchaseManager::PackIndex() const {
    const sf::UiSlider* slider = ammoPurchaseScrollBar.get();
    // A slider at 2.9 picks pack 2, and without a slider it is pack 0. Rounding down takes -0.5 to
    // -1, which At refuses, where a plain cast would have made it 0.
    return slider ? static_cast<int>(std::floor(slider->value())) : 0;
}

// Never null: with no slot on the panel it falls back to the gun list. Prices switches on the same
// type, and the two must stay in step, because their lists are read with one pack index.
const std::vector<int>* AmmoBulletPurchaseManager::Sizes() const {
    const Wpn_Purchase_Manger* slot = weaponObj.get();
    const wpnType type = slot ? slot->wpn_subdetail_Obj.wpn_Type : wpnType::gun;
    switch (type) {
        case wpnType::missile: return &mslAmmoValArr;
        case wpnType::specialmissile: return &specialMslAmmoValArr;
        case wpnType::gun: break;
    }
    return &gunAmmoValArr;
}

const std::vector<int>* AmmoBulletPurchaseManager::Prices() const {
    const Wpn_Purchase_Manger* slot = weaponObj.get();
    const wpnType type = slot ? slot->wpn_subdetail_Obj.wpn_Type : wpnType::gun;
    switch (type) {
        case wpnType::missile: return &mslAmmoGoldPriceArr;
        case wpnType::specialmissile: return &special_mslAmmoGoldPriceArr;
        case wpnType::gun: break;
    }
    return &gunAmmoGoldPriceArr;
}

// Goes to the full table at the current purchase index of the slot's type, not to the lists copied
// for the panel. False means there is no slot, no such entry or no such pack.
bool AmmoBulletPurchaseManager::TestedPrice(int& price) const {
    const Wpn_Purchase_Manger* slot = weaponObj.get();
    if (!slot) return false;
    const int pack = PackIndex();
    const AllWpnAmmoPriceNValue& t = allWpnAmmoPriceNValueObj;
    switch (slot->wpn_subdetail_Obj.wpn_Type) {
        case wpnType::gun:
            return PriceIn(t.gunAmmoPriceNValueObj, currentGunPurchaseIndex, &GunAmmoPricNValue::gunAmmoGoldPriceArr, pack, price);
        case wpnType::missile:
            return PriceIn(t.missileAmmoPriceNValueObj, currentMissilePurchaseIndex,
                           &MissileAmmoPriceNValue::missileAmmoGoldPriceArr, pack, price);
        case wpnType::specialmissile:
            return PriceIn(t.specialMissileAmmoPriceNValueObj, currentSpecialMissilePurchaseIndex,
                           &SpecialMissileAmmoPriceNValue::specialMissileAmmoGoldPriceArr, pack, price);
    }
    return false;
}

void AmmoBulletPurchaseManager::ShowPrice(int price) {
    if (sf::UiText* text = AmmoGoldPriceTxt.get()) text->SetText(CanvasHandler_3D::FormatGold(price));
}

}  // namespace game

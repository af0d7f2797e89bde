// The panel that sells ammunition for one slot: a slider picks a pack of the weapon's table,
// the panel shows the pack's size and price (red, with the purchase out of use, when the gold
// does not reach it), and buying pays, adds the rounds to the slot and stores its row.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/shop/AllWpnAmmoPriceNValue.h"

namespace sf {
class UiButton;
class UiSlider;
class UiText;
}  // namespace sf

namespace game {

class Wpn_Purchase_Manger;

class AmmoBulletPurchaseManager : public sf::Component {
public:
    AllWpnAmmoPriceNValue allWpnAmmoPriceNValueObj;
    sf::Ref<sf::UiButton> purchaseBtn;
    sf::Ref<sf::UiText> AmmoValTxt;
    sf::Ref<sf::UiText> AmmoGoldPriceTxt;
    sf::Color priceColor{1, 1, 1, 1};
    sf::Color priceShortColor{1.0f, 0.2f, 0.15f, 1};
    // The table entries the affordability test reads; the ammunition buttons keep them equal to
    // the weapon on the panel.
    int currentGunPurchaseIndex = 0;
    int currentMissilePurchaseIndex = 0;
    int currentSpecialMissilePurchaseIndex = 0;
    // The packs of the weapon on the panel, by type.
    std::vector<int> gunAmmoValArr, gunAmmoGoldPriceArr;
    std::vector<int> mslAmmoValArr, mslAmmoGoldPriceArr;
    std::vector<int> specialMslAmmoValArr, special_mslAmmoGoldPriceArr;
    sf::Ref<sf::UiSlider> ammoPurchaseScrollBar;  // its value, rounded down, is the pack
    sf::Ref<Wpn_Purchase_Manger> weaponObj;

    void AddweaponObj(Wpn_Purchase_Manger& slot);
    void AddweaponMissileObj(Wpn_Purchase_Manger& slot);
    void AddweaponSpecialMissileObj(Wpn_Purchase_Manger& slot);
    // The slider moved.
    void SetScrollBulletVal();
    void setbtnValueColor(int purchasePrice);
    void purchaseAmmoBullet();
    void SetCurrentGunPurchaseIndex(int index) { currentGunPurchaseIndex = index; }
    void SetCurrentMissilePuchaseIndex(int index) { currentMissilePurchaseIndex = index; }
    void SetCurrentSpecialMissilePurchaseIndex(int index) { currentSpecialMissilePurchaseIndex = index; }
    void ClosePanel();

private:
    int PackIndex() const;
    // The packs on show for the slot's type.
    const std::vector<int>* Sizes() const;
    const std::vector<int>* Prices() const;
    // The price the affordability test reads: the pack of the current purchase index's entry.
    bool TestedPrice(int& price) const;
    void ShowPrice(int price);
};

}  // namespace game

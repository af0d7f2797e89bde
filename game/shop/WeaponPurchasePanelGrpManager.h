// The panel that unlocks a weapon slot for gold: the offer sentence with the price, the unlock
// button with the price on it, and, when the gold does not reach the price, the player's gold
// in red in place of the price with the button out of use.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/Singleton.h"
#include "game/progress/Weapon_SubDetail.h"

namespace sf {
class UiButton;
class UiText;
}  // namespace sf

namespace game {

class WeaponPurchasePanelGrpManager : public Singleton<WeaponPurchasePanelGrpManager> {
public:
    sf::Ref<sf::UiText> descriptionTxt;
    sf::Ref<sf::UiText> goldValTxt;         // inside goldBarObj
    sf::Ref<sf::UiButton> purchaseBtn;
    sf::Ref<sf::SceneObject> btnvalueTxtObj;  // the price on the button (a text)
    sf::Ref<sf::SceneObject> goldBarObj;      // shown instead when the gold does not suffice
    sf::Color goldShortColor{1.0f, 0.2f, 0.15f, 1};
    int purchaseUnlockIndex = 0;
    int unlockWeaponPrice = 0;
    Weapon_SubDetail weapnDetail;

    // A price as the offer writes it, the same in every language: "5,000"; 0 writes nothing.
    static std::string FormatPrice(int price);

    void SetBtnValue(int unlockPrice);
    void AddDescData(int unlockVal);
    // The unlock button: pays, unlocks the slot, stores the row and closes the panel.
    void PurchaseWeapon();
    void SetPurchaseLockIndex(int index) { purchaseUnlockIndex = index; }
    int GetPurchaseLockIndex() const { return purchaseUnlockIndex; }
    void SetWpnPurchaseDetail(const Weapon_SubDetail& record) { weapnDetail = record; }
    void ClosePanel();
};

}  // namespace game

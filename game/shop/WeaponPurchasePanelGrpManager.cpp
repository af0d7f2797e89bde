/*
 * A slot fills the panel through its setters, and PurchaseWeapon later acts on what they left
 * behind: the price from AddDescData, the slot index, and the record whose type picks the shop
 * row. SetBtnValue only decides the look, by comparing the stored gold with the price. A purchase
 * stores the reduced gold first and refreshes the menu's figure if there is a menu. It then has
 * the shop unlock the slot and store the row, and closes the panel.
 */
#include "game/shop/WeaponPurchasePanelGrpManager.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/progress/StorageManager.h"
#include "game/shop/UpgradeMenuManager.h"

namespace game {
namespace {

void Show(const sf::Ref<sf::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

std::string WeaponPurchasePanelGrpManager::FormatPrice(int price) {
    if (price == 0) return "";
    // Widened before the absolute value is taken, because the lowest int has no positive
    // counterpart in int.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(price)));
    std::string out = price < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: 12345 gets its comma at i = 2, where three are left,
        // giving 12,345. The i > 0 test keeps 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void WeaponPurchasePanelGrpManager::SetBtnValue(int unlockPrice) {
    const int gold = StorageManager::totalAmount();
    if (btnvalueTxtObj) {
        if (auto* price = btnvalueTxtObj->GetComponent<sf::UiText>()) price->SetText(CanvasHandler_3D::FormatGold(unlockPrice));
    }
    const bool affordable = gold >= unlockPrice;
    if (!affordable) {
        if (sf::UiText* text = goldValTxt.get()) {
            text->SetColor(goldShortColor);
            text->SetText(CanvasHandler_3D::FormatGold(gold));
        }
    }
    if (sf::UiButton* button = purchaseBtn.get()) button->SetInteractable(affordable);
    Show(btnvalueTxtObj, affordable);
    Show(goldBarObj, !affordable);
}

void WeaponPurchasePanelGrpManager::AddDescData(int unlockVal) {
    if (sf::UiText* text = descriptionTxt.get()) text->SetText("TO UNLOCK THIS, SPEND " + FormatPrice(unlockVal) + " GOLD BAR");
    // PurchaseWeapon deducts this field, so the charge matches the price in the offer sentence.
    unlockWeaponPrice = unlockVal;
}

void WeaponPurchasePanelGrpManager::PurchaseWeapon() {
    sf::Log::Info("wpn type {0}", wpnTypeName(weapnDetail.wpn_Type));
    StorageManager::totalAmount(StorageManager::totalAmount() - unlockWeaponPrice);
    if (CanvasHandler_3D* menu = CanvasHandler_3D::Instance()) menu->Set_Gold_Value_Txt(StorageManager::totalAmount());
    if (UpgradeMenuManager* shop = UpgradeMenuManager::Instance()) {
        switch (weapnDetail.wpn_Type) {
            case wpnType::gun:
                shop->UnlockPuchaseItem(purchaseUnlockIndex);
                shop->StoreGunWeaponData();
                break;
            case wpnType::missile:
                shop->UnlockMissilePuchaseItem(purchaseUnlockIndex);
                shop->StoreMissileWeaponData();
                break;
            case wpnType::specialmissile:
                shop->UnlockSpecialMissilePuchaseItem(purchaseUnlockIndex);
                shop->StoreSpecialMissileWeaponData();
                break;
        }
    }
    ClosePanel();
}

void WeaponPurchasePanelGrpManager::ClosePanel() { object().SetActive(false); }

}  // namespace game

/*
 * Sells the carousel's current model for stored gold. PurchaseAirCraftController looks up the
 * price, CheckBalance takes it from storage, and only when that succeeds is the model's lock
 * status changed and the menu refreshed. StorageManager::totalAmount reads the gold when called
 * without an argument and writes it when given one.
 */
#include "game/hangar/AirCraftShopManager.h"

#include "engine/core/Log.h"
#include "engine/ui/UiText.h"
#include "game/hangar/ModelSelection.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/progress/AirCraftLockStatus.h"
#include "game/progress/StorageManager.h"

namespace game {

void AirCraftShopManager::OnStarted() { setMoneyTxt(); }

void AirCraftShopManager::setMoneyTxt() {
    if (totalMoney) totalMoney->SetText(std::to_string(StorageManager::totalAmount()));
}

void AirCraftShopManager::PurchaseAirCraftController() {
    ModelSelection* carousel = ModelSelection::Instance();
    if (!carousel) return;
    const int model = carousel->currentModel;
    if (model < 0 || model >= static_cast<int>(purchase_val.size())) {
        sf::Log::Error("no price for aircraft {0}", model);
        return;
    }
    // CheckBalance takes no argument and reads the price from this field, so it must be set first.
    currentModelPurchaseVal = purchase_val[static_cast<std::size_t>(model)];
    if (!CheckBalance()) return;
    AirCraftLockStatus::SetLockUnlockStatusData(model);
    if (CanvasHandler_3D* menu = CanvasHandler_3D::Instance()) {
        menu->AirCraftSelection_LockPanelController(false);
        // The main screen's gold display shows the same gold as the shop.
        menu->Fetch_Stored_GoldVal();
    }
}

bool AirCraftShopManager::CheckBalance() {
    const int gold = StorageManager::totalAmount();
    // Gold equal to the price is enough: 500 gold against a price of 500 leaves 0.
    if (gold < currentModelPurchaseVal) {
        insufficientBalancePanelController(true);
        return false;
    }
    StorageManager::totalAmount(gold - currentModelPurchaseVal);
    setMoneyTxt();
    return true;
}

void AirCraftShopManager::insufficientBalancePanelController(bool val) {
    if (insufficientObj) insufficientObj->SetActive(val);
}

// An index without a price gives an empty text instead of reading outside the list.
std::string AirCraftShopManager::GetPurchase_Value(int index) const {
    return index >= 0 && index < static_cast<int>(purchase_val.size())
               ? std::to_string(purchase_val[static_cast<std::size_t>(index)])
               : std::string();
}

}  // namespace game

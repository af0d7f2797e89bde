// The aircraft shop: the gold price of each model and the purchase of the model on show in
// the carousel. Gold that does not cover the price opens the insufficient-gold panel and
// spends nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/Singleton.h"

namespace sf {
class UiText;
}

namespace game {

class AirCraftShopManager : public Singleton<AirCraftShopManager> {
public:
    std::vector<int> purchase_val;  // gold per model, in carousel order
    sf::Ref<sf::UiText> totalMoney;
    int currentModelPurchaseVal = 0;
    sf::Ref<sf::SceneObject> insufficientObj;

    void setMoneyTxt();
    // The buy button on the lock panel.
    void PurchaseAirCraftController();
    // Spends the price when the stored gold covers it; otherwise opens the insufficient panel.
    bool CheckBalance();
    void insufficientBalancePanelController(bool val);
    std::string GetPurchase_Value(int index) const;

protected:
    void OnStarted() override;
};

}  // namespace game

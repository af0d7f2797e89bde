// The statistics and the price on a weapon shop card, kept to the slot's record: the shop
// replaces a slot's configured record with the stored one when it opens, and the card must
// show what the battle will fly and what the unlock will cost.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class UiText;
}

namespace game {
class Wpn_Purchase_Manger;
}

namespace content::menu {

class WeaponCardView : public sf::Component {
public:
    sf::Ref<game::Wpn_Purchase_Manger> slot;
    sf::Ref<sf::UiText> powerTxt, speedTxt, rateTxt, priceTxt;
    std::string rateCaption;

protected:
    void OnEnabled() override { Show(); }
    void OnUpdate() override { Show(); }

private:
    void Show();
    std::array<int, 4> m_Shown{-1, -1, -1, -1};  // power, speed, rate, price on the card
};

}  // namespace content::menu

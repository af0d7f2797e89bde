/*
 * Rewrites a weapon card's texts when the slot's power, speed, rate or price differs from the
 * values last written, which keeps the check cheap enough to run on every update.
 */
#include "content/menu/WeaponCardView.h"

#include "engine/ui/UiText.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/shop/Wpn_Purchase_Manger.h"

namespace content::menu {
namespace {

void Write(const sf::Ref<sf::UiText>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void WeaponCardView::Show() {
    const game::Wpn_Purchase_Manger* s = slot.get();
    if (!s) return;
    const game::Weapon_SubDetail& r = s->wpn_subdetail_Obj;
    const std::array<int, 4> now{r.power, r.speed, r.rate, r.weaponUnlockVal};
    // The remembered values start at -1, so a record with ordinary values is written on the first
    // pass that finds a slot.
    if (now == m_Shown) return;
    m_Shown = now;
    Write(powerTxt, "POWER " + std::to_string(r.power));
    Write(speedTxt, "SPEED " + std::to_string(r.speed));
    Write(rateTxt, rateCaption + " " + std::to_string(r.rate));
    Write(priceTxt, game::CanvasHandler_3D::FormatGold(r.weaponUnlockVal));
}

}  // namespace content::menu

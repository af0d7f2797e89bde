/*
 * Spreads one outer and one inner colour over the stock texts and the icons under both parents.
 * The two public setters only choose the pair, then share one paint step. Nothing is remembered
 * between calls, so icons added later keep their own colours until the next call.
 */
#include "game/weapons/MissileStateUISettings.h"

#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiText.h"

namespace game {
namespace {

void PaintIcons(sf::SceneObject* parent, const sf::Color& outer, const sf::Color& inner) {
    if (!parent) return;
    for (sf::Transform* icon : parent->transform().children()) {
        if (auto* image = icon->object().GetComponent<sf::UiGraphic>()) image->SetColor(outer);
        // A childless icon has already taken the outer colour; it has no child 0 to ask for.
        if (icon->childCount() == 0) continue;
        if (auto* core = icon->GetChild(0)->object().GetComponent<sf::UiGraphic>()) core->SetColor(inner);
    }
}

}  // namespace

MissileStateUISettings* MissileStateUISettings::instance() { return ms_Instance.get(); }

void MissileStateUISettings::OnEnabled() {
    if (!ms_Instance) ms_Instance = this;
}

void MissileStateUISettings::OnDestroyed() {
    // Another copy going away must leave the registered one in place.
    if (ms_Instance.get() == this) ms_Instance.reset();
}

void MissileStateUISettings::SetColorTint(bool val) {
    if (val) Paint(OuterMissileColorMobileGreen, InnerMissileColorMobileGreen);
    else Paint(OuterMissileColorMobileRed, InnerMissileColorMobileRed);
}

void MissileStateUISettings::SetColor(bool mobile) {
    if (mobile) Paint(OuterMissileColorMobileGreen, InnerMissileColorMobileGreen);
    else Paint(OuterMissileColor, InnerMissileColor);
}

void MissileStateUISettings::Paint(const sf::Color& outer, const sf::Color& inner) {
    for (const auto& text : {generalMissileText, generalMissileNum, specialMissileText, specialMissileNum}) {
        if (sf::UiText* t = text.get()) t->SetColor(inner);
    }
    PaintIcons(generalMissileStateUIParent.get(), outer, inner);
    PaintIcons(specialMissileStateUIParent.get(), outer, inner);
}

}  // namespace game

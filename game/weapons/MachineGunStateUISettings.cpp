/*
 * Recolours the ammunition icons, label and count together through ApplyColor, which both public
 * setters reach with a colour of their choice.
 */
#include "game/weapons/MachineGunStateUISettings.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"

namespace game {

void MachineGunStateUISettings::OnEnabled() {
    if (!ms_Instance) ms_Instance = this;
}

void MachineGunStateUISettings::SetColorTint(bool val) { ApplyColor(val ? bulletColorMobileGreen : bulletColorMobileRed); }

void MachineGunStateUISettings::SetColor(bool mobile) { ApplyColor(mobile ? bulletColorMobileGreen : bulletColor); }

void MachineGunStateUISettings::ApplyColor(const sf::Color& color) {
    // Called on every empty trigger pull: the label's colour tells whether anything changes.
    sf::UiText* label = bulletText.get();
    // The label stands for the whole read-out, so icons added or recoloured elsewhere are not
    // repainted while it already matches. Without a label, each call repaints everything.
    if (label && label->color() == color) return;
    if (sf::Transform* parent = bulletUIParent.get()) {
        for (sf::Transform* child : parent->children()) {
            if (auto* icon = child->object().GetComponent<sf::UiImage>()) icon->SetColor(color);
        }
    }
    if (label) label->SetColor(color);
    if (sf::UiText* number = bulletNum.get()) number->SetColor(color);
}

}  // namespace game

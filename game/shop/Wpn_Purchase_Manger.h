// One slot of the weapon shop: the weapon's record as the shop holds it, the ammunition figure
// on its card and its equip button, which shows whether this is the equipped weapon of its row.
// The slot's unlock button opens the unlock panel for it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "game/progress/Weapon_SubDetail.h"

namespace sf {
class UiImage;
class UiText;
}  // namespace sf

namespace game {

class Wpn_Purchase_Manger : public sf::Component {
public:
    // How the equip button looks; the label (when set) replaces the button's text.
    struct EquiptBtnLook {
        sf::SpritePtr sprite;
        sf::Color color{1, 1, 1, 1};
        std::string label;
    };

    Weapon_SubDetail wpn_subdetail_Obj;      // configured; replaced by the stored record when there is one
    sf::Ref<sf::UiText> ammo_Txt;
    sf::Ref<sf::SceneObject> weaponPurchasePnlObj;  // the unlock panel
    EquiptBtnLook highlighterSprt;           // equipped
    EquiptBtnLook normalSprt;
    sf::Ref<sf::UiImage> equiptBtnImg;

    // The unlock button: opens the unlock panel with this slot's price.
    void OpenWeaponPurchasePanel(int index);
    void WpnEquiptVarHandler(bool val);
    // The equipped look also stores the record as the one last shown equipped.
    void SetEquiptBtnSprite();
    void AddAmmo(int ammoVal);
    void SetAmmoText(std::string_view ammoTxt);
};

}  // namespace game

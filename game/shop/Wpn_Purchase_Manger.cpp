/*
 * Keeps one slot's record and its card in step, and hands the record to the unlock panel. The
 * equip state goes through WpnEquiptVarHandler, which sets the flag and then redraws the button
 * from it; drawing an equipped slot also stores its record.
 */
#include "game/shop/Wpn_Purchase_Manger.h"

#include "engine/core/Log.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/progress/StorageManager.h"
#include "game/shop/WeaponPurchasePanelGrpManager.h"

namespace game {

void Wpn_Purchase_Manger::OpenWeaponPurchasePanel(int index) {
    WeaponPurchasePanelGrpManager* panel = nullptr;
    if (sf::SceneObject* panelObj = weaponPurchasePnlObj.get()) {
        panelObj->SetActive(true);
        panel = panelObj->GetComponentInChildren<WeaponPurchasePanelGrpManager>(true);
    }
    // The singleton stands in when no panel object is set or it holds no such component.
    if (!panel) panel = WeaponPurchasePanelGrpManager::Instance();
    if (!panel) return;
    panel->SetBtnValue(wpn_subdetail_Obj.weaponUnlockVal);
    panel->AddDescData(wpn_subdetail_Obj.weaponUnlockVal);
    panel->SetPurchaseLockIndex(index);
    panel->SetWpnPurchaseDetail(wpn_subdetail_Obj);
}

void Wpn_Purchase_Manger::WpnEquiptVarHandler(bool val) {
    wpn_subdetail_Obj.isEquipt = val;
    sf::Log::Info("equipt Val {0}", val);
    SetEquiptBtnSprite();
}

void Wpn_Purchase_Manger::SetEquiptBtnSprite() {
    const EquiptBtnLook& look = wpn_subdetail_Obj.isEquipt ? highlighterSprt : normalSprt;
    if (sf::UiImage* image = equiptBtnImg.get()) {
        // An unset sprite or an empty label leaves what the button already shows, while the color
        // is applied every time.
        if (look.sprite) image->SetSprite(look.sprite);
        image->SetColor(look.color);
        if (!look.label.empty()) {
            if (auto* label = image->object().GetComponentInChildren<sf::UiText>(true)) label->SetText(look.label);
        }
    }
    // Kept outside the image check, so an equipped slot without a button image still stores its
    // record.
    if (wpn_subdetail_Obj.isEquipt) StorageManager::EquiptGunSubDetailsData(wpn_subdetail_Obj.ToJson());
}

void Wpn_Purchase_Manger::AddAmmo(int ammoVal) {
    wpn_subdetail_Obj.ammo += ammoVal;
    SetAmmoText(std::to_string(wpn_subdetail_Obj.ammo));
}

void Wpn_Purchase_Manger::SetAmmoText(std::string_view ammoTxt) {
    if (sf::UiText* text = ammo_Txt.get()) text->SetText(ammoTxt);
}

}  // namespace game

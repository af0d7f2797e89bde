// A weapon shop wired the way the menu wires one, in a test world: three rows of five slots
// with their ammunition texts, equip buttons and lock covers, the unlock panel, the ammunition
// panel with its slider, and the menu's controller with its gold text. The slots' records and
// the pack tables are the rig's own, so each test states the figures it works with.
#pragma once

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "engine/platform/Culture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/progress/StorageManager.h"
#include "game/shop/AmmoBulletPurchaseManager.h"
#include "game/shop/UpgradeMenuManager.h"
#include "game/shop/WeaponPurchasePanelGrpManager.h"
#include "game/shop/Wpn_Purchase_Manger.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game::test {

// A record as the shop must store it: compact JSON, these members in this order, then "?".
inline std::string StoredRecord(int name, int type, int power, int speed, int rate, int ammo, int price, bool equipped) {
    // Doubled braces come out as single ones, and the bool is written as true or false, as JSON
    // needs. The question mark follows the closing brace and is part of the stored text.
    return fmt::format(
        R"({{"wpnNm_Value":{0},"wpn_Type":{1},"power":{2},"speed":{3},"rate":{4},"ammo":{5},"weaponUnlockVal":{6},"isEquipt":{7}}}?)",
        name, type, power, speed, rate, ammo, price, equipped);
}

// The rig's configured figures: slot i of row r has power 10 * (i + 1) + r, speed 100 + i,
// rate 5 + i, ammo 100 * (i + 1) and costs kPrices[i].
constexpr std::array<int, 5> kPrices{0, 2000, 5000, 9000, 14000};
// Adding the row to the power keeps slots in the same column distinct. Row 1, slot 2 gives name 7,
// power 31, speed 102, rate 7, ammo 300 and price 5000.
inline Weapon_SubDetail Configured(int row, int i) {
    Weapon_SubDetail r;
    // Names run on from row to row, five to each, so row 2 starts at 10 and ends at 14.
    r.wpnNm_Value = static_cast<WpnNm>(row * 5 + i);
    r.wpn_Type = static_cast<wpnType>(row);
    r.power = 10 * (i + 1) + row;
    r.speed = 100 + i;
    r.rate = 5 + i;
    r.ammo = 100 * (i + 1);
    r.weaponUnlockVal = kPrices[static_cast<std::size_t>(i)];
    return r;
}
// The stored form of a configured slot. A negative ammo means the configured amount, which leaves
// 0 free to describe a slot that has run out.
inline std::string ConfiguredStored(int row, int i, bool equipped, int ammo = -1) {
    const Weapon_SubDetail r = Configured(row, i);
    return StoredRecord(row * 5 + i, row, r.power, r.speed, r.rate, ammo < 0 ? r.ammo : ammo, r.weaponUnlockVal, equipped);
}

// Changes the current culture for the life of the object and puts the earlier one back on
// destruction, so the formatting of numbers does not depend on the machine that runs the tests.
class ScopedCulture {
public:
    // The initialiser saves the current culture before the body replaces it. The name has to be
    // one that Find knows, because its result is dereferenced straight away.
    explicit ScopedCulture(const char* name) : m_Previous(sf::Culture::Current()) {
        sf::Culture::SetCurrent(*sf::Culture::Find(name));
    }
    ~ScopedCulture() { sf::Culture::SetCurrent(m_Previous); }

private:
    // A copy and not a reference, so it still holds the old culture after the current one has been
    // replaced.
    sf::Culture m_Previous;
};

// Members are built in the order written: the store and the culture come before the world, so they
// are in place when the first object is created, and they outlast the world on the way out.
struct ShopRig {
    static constexpr int kRows = 3, kSlots = 5;
    // Different colours for the equipped and the normal button, so a test can tell the two states
    // apart by the image.
    const sf::Color kHighlight{0, 1, 0, 1}, kNormal{0.5f, 0.5f, 0.5f, 1};

    sf::test::ScopedPreferenceStore prefs;
    ScopedCulture culture{"en-US"};
    sf::test::TestWorld t;
    CanvasHandler_3D* menu = nullptr;
    sf::SceneObject* screen = nullptr;
    UpgradeMenuManager* shop = nullptr;
    std::array<std::array<Wpn_Purchase_Manger*, kSlots>, kRows> slots{};
    std::array<std::array<sf::SceneObject*, kSlots>, kRows> covers{};

    sf::SceneObject* unlockPanel = nullptr;
    WeaponPurchasePanelGrpManager* unlock = nullptr;
    sf::UiText* description = nullptr;
    sf::UiText* goldVal = nullptr;
    sf::UiButton* purchase = nullptr;
    sf::UiText* price = nullptr;
    sf::SceneObject* goldBar = nullptr;

    sf::SceneObject* ammoPanel = nullptr;
    AmmoBulletPurchaseManager* ammo = nullptr;
    sf::UiSlider* slider = nullptr;

    explicit ShopRig(int gold = 10000) {
        // The gold goes into the store before the menu or the shop exists, so both find the amount
        // there when they start.
        StorageManager::totalAmount(gold);
        sf::SceneObject& canvas = sf::ui::CreateCanvas(t.world(), "Menu")->object();
        menu = t->CreateObject("Menu")->AddComponent<CanvasHandler_3D>();
        menu->gold_Val_Txt = sf::ui::CreateText(canvas, "MenuGold", "");

        screen = sf::ui::CreateElement(canvas, "Shop");
        unlockPanel = sf::ui::CreateElement(*screen, "UnlockPanel");
        description = sf::ui::CreateText(*unlockPanel, "Description", "");
        goldBar = sf::ui::CreateElement(*unlockPanel, "GoldBar");
        goldVal = sf::ui::CreateText(*goldBar, "Gold", "");
        purchase = sf::ui::CreateButton(*unlockPanel, "Purchase", "");
        price = sf::ui::CreateText(purchase->object(), "Price", "");
        unlock = unlockPanel->AddComponent<WeaponPurchasePanelGrpManager>();
        unlock->descriptionTxt = description;
        unlock->goldValTxt = goldVal;
        unlock->purchaseBtn = purchase;
        unlock->btnvalueTxtObj = &price->object();
        unlock->goldBarObj = goldBar;
        // Hidden once it is wired, since it should appear only when the shop asks for it.
        unlockPanel->SetActive(false);

        ammoPanel = sf::ui::CreateElement(*screen, "AmmoPanel");
        ammo = ammoPanel->AddComponent<AmmoBulletPurchaseManager>();
        ammo->AmmoValTxt = sf::ui::CreateText(*ammoPanel, "Size", "");
        ammo->AmmoGoldPriceTxt = sf::ui::CreateText(*ammoPanel, "Price", "");
        ammo->purchaseBtn = sf::ui::CreateButton(*ammoPanel, "Buy", "BUY");
        slider = sf::ui::CreateSlider(*ammoPanel, "Packs");
        // Whole numbers from 0 to 2 give three positions, which suits tables of three packs.
        slider->SetRange(0, 2);
        slider->SetWholeNumbers(true);
        ammo->ammoPurchaseScrollBar = slider;
        ammoPanel->SetActive(false);

        // These point at the shop's own lists, so the loop below can fill the right one by row
        // number without naming it.
        std::array<std::vector<sf::Ref<Wpn_Purchase_Manger>>*, kRows> rows{};
        std::array<std::vector<sf::Ref<sf::SceneObject>>*, kRows> coverRows{};
        // Deactivated before the shop component is added, so the shop cannot start until Open, by
        // which time its rows are complete.
        screen->SetActive(false);
        shop = screen->AddComponent<UpgradeMenuManager>();
        rows = {&shop->wpn_sbdtlObj, &shop->missile_wpn_sbdtlObj, &shop->special_missile_wpn_sbdtlObj};
        coverRows = {&shop->gunPurchaseLockObjArr, &shop->missilePurchaseLockObjArr, &shop->specialMissilePurchaseLockObjArr};
        // The first slot of each row, the one that costs nothing, is open and the other four are
        // locked. Every row gets its own copy of the flags.
        const std::vector<bool> locks{false, true, true, true, true};
        shop->gunUnlockValObj.unlockVal = locks;
        shop->missileUnlockValObj.unlockVal = locks;
        shop->specialMissileUnlockValObj.unlockVal = locks;
        for (int r = 0; r < kRows; ++r) {
            for (int i = 0; i < kSlots; ++i) {
                sf::SceneObject* card = sf::ui::CreateElement(*screen, fmt::format("Slot{0}{1}", r, i));
                auto* slot = card->AddComponent<Wpn_Purchase_Manger>();
                slot->wpn_subdetail_Obj = Configured(r, i);
                slot->ammo_Txt = sf::ui::CreateText(*card, "Ammo", std::to_string(slot->wpn_subdetail_Obj.ammo));
                slot->weaponPurchasePnlObj = unlockPanel;
                slot->highlighterSprt = {nullptr, kHighlight, "EQUIPPED"};
                slot->normalSprt = {nullptr, kNormal, "EQUIP"};
                slot->equiptBtnImg = sf::ui::CreateButton(*card, "Equip", "EQUIP")->GetComponent<sf::UiImage>();
                covers[r][i] = sf::ui::CreateElement(*card, "Cover");
                // The cover follows the same flag the shop was given, so what is shown and what is
                // recorded agree from the start.
                covers[r][i]->SetActive(locks[static_cast<std::size_t>(i)]);
                slots[r][i] = slot;
                // Slot and cover are appended in the same pass, which keeps element i of both
                // lists belonging to the same card.
                rows[r]->emplace_back(slot);
                coverRows[r]->emplace_back(covers[r][i]);
            }
        }
    }

    // The player opens the shop; it starts before the next frame.
    void Open() {
        screen->SetActive(true);
        t.Frames(1);
    }
    void Close() {
        screen->SetActive(false);
        t.Frames(1);
    }

    // Gives all five slots of one row the same packs, replacing what was there. Sizes and prices
    // are matched by position, so they should be equally long. A row outside 0 to 2 changes
    // nothing.
    static void SetPacks(AmmoBulletPurchaseManager& ammo, int row, std::vector<int> sizes, std::vector<int> prices) {
        AllWpnAmmoPriceNValue& t = ammo.allWpnAmmoPriceNValueObj;
        if (row == 0) t.gunAmmoPriceNValueObj.assign(5, {sizes, prices});
        if (row == 1) t.missileAmmoPriceNValueObj.assign(5, {sizes, prices});
        if (row == 2) t.specialMissileAmmoPriceNValueObj.assign(5, {sizes, prices});
    }

    // Reads the text under the equip button, so tests check what the player would see and not just
    // the stored flag.
    std::string EquipLabel(int row, int i) const {
        return slots[row][i]->equiptBtnImg->object().GetComponentInChildren<sf::UiText>(true)->text();
    }
};

}  // namespace game::test

// The weapon shop screen: a tab per row (guns, missiles, special missiles), each row five slot
// cards with the weapon's name, statistics and ammunition, its EQUIP and AMMO buttons, and a
// lock cover with the price and an UNLOCK button over the buttons of a slot not yet bought.
// The unlock and ammunition panels open over the cards. The header holds the way back and the
// title; the player's gold is the menu's own display, at the top right over every screen, which
// each purchase refreshes.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/art/SpriteKit.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/WeaponCardView.h"
#include "content/menu/WeaponShopData.h"
#include "content/ui/PanelStyle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/shop/AmmoBulletPurchaseManager.h"
#include "game/shop/UpgradeMenuManager.h"
#include "game/shop/WeaponPurchasePanelGrpManager.h"
#include "game/shop/Wpn_Purchase_Manger.h"

namespace content::menu {
namespace {

using game::AmmoBulletPurchaseManager;
using game::UpgradeMenuManager;
using game::WeaponPurchasePanelGrpManager;
using game::Wpn_Purchase_Manger;

// Within the 1180 x 560 units that every screen shape shows.
constexpr sf::Vec2 kShop{1180, 560};
// Heights run from the shop card's centre, upward positive. The 88-unit header buttons span 188 to
// 276, the tabs 96 to 184 and the cards -276 to 92, which leaves 4 units between the bands and at
// the top and bottom edges (280 each way).
constexpr float kHeaderY = 232;
constexpr float kTabsY = 140;
constexpr sf::Vec2 kTab{300, 88};
constexpr sf::Vec2 kCard{224, 368};
constexpr float kCardsY = -92;
// Card width 224 plus a 12-unit gap. Five cards take 4 x 236 + 224 = 1168 of the 1180 units, so
// there are 12 to spare.
constexpr float kCardStep = 236;
constexpr sf::Vec2 kCardButton{200, 88};
constexpr float kCaptionFont = 26;
constexpr float kCardButtonFont = 30;

const sf::Color kStat{0.7f, 0.78f, 0.88f, 1};
const sf::Color kSlotCard{0.1f, 0.14f, 0.2f, 1};
const sf::Color kCover{0.03f, 0.04f, 0.07f, 1};
const sf::Color kTabOn{0.2f, 0.45f, 0.72f, 1};

// What a slot's buttons call, by row.
struct RowCalls {
    // Member pointers let one BuildSlotCard serve three rows whose methods and lists have
    // different names. The first three are called from button clicks; the last two name the
    // controller's lists, which BuildWeaponShopPanel fills at the end.
    void (UpgradeMenuManager::*equip)(int);
    void (AmmoBulletPurchaseManager::*setPurchaseIndex)(int);
    void (AmmoBulletPurchaseManager::*addWeapon)(Wpn_Purchase_Manger&);
    std::vector<sf::Ref<Wpn_Purchase_Manger>> UpgradeMenuManager::*slots;
    std::vector<sf::Ref<sf::SceneObject>> UpgradeMenuManager::*covers;
};

// The shop's controller is added once the screen is built; the buttons made before reach it here.
using ShopHolder = std::shared_ptr<sf::Ref<UpgradeMenuManager>>;

// A finished card's slot and cover, held until the controller exists and its lists can take them.
struct SlotParts {
    Wpn_Purchase_Manger* slot = nullptr;
    sf::SceneObject* cover = nullptr;
};

// The panels over the cards, and the labels of theirs that name the weapon on show.
struct Panels {
    // BuildSlotCard copies these members into its click handlers, so both panels must be built
    // before the first card; a member filled later would stay empty in the handlers.
    sf::SceneObject* unlock = nullptr;
    sf::Ref<sf::UiText> unlockName;
    sf::SceneObject* ammo = nullptr;
    sf::Ref<sf::UiText> ammoName;
    sf::Ref<sf::UiText> ammoCaption;
    AmmoBulletPurchaseManager* ammoShop = nullptr;
};

sf::UiText* Caption(sf::SceneObject& parent, const char* name, std::string_view text, sf::Vec2 box, sf::Vec2 at,
                    sf::Color color, float size = kCaptionFont) {
    return panel::Label(parent, name, text, size, box, at, color);
}

// Returns the outer panel object, the one to show and hide, while the widgets go on the card
// inside it. The weapon name label is left in `panels` because the slot cards write it, not the
// manager.
sf::SceneObject* BuildUnlockPanel(sf::SceneObject& screen, const SpriteKit& kit, Panels& panels) {
    sf::SceneObject* panelObj = nullptr;
    sf::SceneObject* card = panel::Card(screen, "UnlockPanel", {860, 440}, kit, &panelObj);
    panel::Label(*card, "Title", "UNLOCK WEAPON", 44, {800, 64}, {0, 170}, panel::kText);
    panels.unlockName = panel::Label(*card, "WeaponName", "", 34, {800, 50}, {0, 112}, panel::kGold);
    sf::UiText* description = panel::Label(*card, "Description", "", 30, {800, 84}, {0, 40}, panel::kText);

    // In place of the price when the gold does not reach it: what the player has, in red.
    sf::SceneObject* goldBar = sf::ui::CreateElement(*card, "GoldBar", {700, 50}, {0, -42});
    Caption(*goldBar, "Caption", "YOUR GOLD", {300, 44}, {-110, 0}, panel::kText, 28);
    sf::UiText* goldVal = panel::Label(*goldBar, "GoldValue", "", 34, {260, 50}, {110, 0}, panel::kGold);

    sf::UiButton* cancel = panel::Button(*card, "CancelButton", "CANCEL", {-180, -150}, panel::kStop, kit);
    // The button's own label stays empty: the word and the price are separate texts, so the price
    // object can be handed to the manager by itself. In the 320-unit button the word spans -145 to
    // 5 and the price 5 to 155.
    sf::UiButton* purchase = panel::Button(*card, "PurchaseButton", "", {180, -150}, panel::kGo, kit, {320, 88});
    Caption(purchase->object(), "Label", "UNLOCK", {150, 60}, {-70, 0}, panel::kText, 30);
    sf::UiText* price = panel::Label(purchase->object(), "Price", "", 30, {150, 60}, {80, 0}, panel::kGold);

    auto* manager = panelObj->AddComponent<WeaponPurchasePanelGrpManager>();
    manager->descriptionTxt = description;
    manager->goldValTxt = goldVal;
    manager->purchaseBtn = purchase;
    manager->btnvalueTxtObj = &price->object();
    manager->goldBarObj = goldBar;
    // The handlers hold a reference and test it on each click, rather than keep the raw pointer.
    sf::Ref<WeaponPurchasePanelGrpManager> ref = manager;
    purchase->onClick.Subscribe([ref] {
        if (ref) ref->PurchaseWeapon();
    });
    cancel->onClick.Subscribe([ref] {
        if (ref) ref->ClosePanel();
    });
    return panelObj;
}

// Built like the unlock panel, with one set of labels shared by all fifteen weapons. The name and
// caption start empty and are filled by the AMMO button that opens the panel.
sf::SceneObject* BuildAmmoPanel(sf::SceneObject& screen, const SpriteKit& kit, Panels& panels) {
    sf::SceneObject* panelObj = nullptr;
    sf::SceneObject* card = panel::Card(screen, "AmmoPanel", {760, 460}, kit, &panelObj);
    panel::Label(*card, "Title", "BUY AMMUNITION", 44, {700, 64}, {0, 180}, panel::kText);
    panels.ammoName = panel::Label(*card, "WeaponName", "", 34, {700, 50}, {0, 122}, panel::kGold);
    sf::UiText* size = panel::Label(*card, "PackSize", "", 44, {260, 56}, {-150, 52}, panel::kText);
    panels.ammoCaption = Caption(*card, "PackCaption", "", {260, 36}, {-150, 8}, kStat);
    sf::UiText* price = panel::Label(*card, "PackPrice", "", 44, {260, 56}, {150, 52}, panel::kText);
    Caption(*card, "PriceCaption", "GOLD", {260, 36}, {150, 8}, kStat);

    // A thumb-high track with a square knob; one stop per pack.
    sf::UiSlider* slider = sf::ui::CreateSlider(*card, "PackSlider", {560, 88});
    slider->GetComponent<sf::UiRect>()->SetAnchoredPosition({0, -62});
    if (auto* track = slider->object().transform().Find("Background")) {
        track->object().GetComponent<sf::UiImage>()->SetColor(panel::kPlain);
    }
    if (auto* fill = slider->fillRect.get()) fill->object().GetComponent<sf::UiImage>()->SetColor(kTabOn);
    if (auto* handle = slider->handleRect.get()) handle->object().GetComponent<sf::UiImage>()->SetColor(panel::kText);
    // Whole stops from 0 to 3, one for each of the four packs, so the slider's value can serve as
    // a pack index.
    slider->SetRange(0, kAmmoPackCount - 1);
    slider->SetWholeNumbers(true);
    // Starts at the first pack without raising a change; the handler is subscribed further down,
    // once the manager has its texts and prices.
    slider->SetValueWithoutNotify(0);

    sf::UiButton* cancel = panel::Button(*card, "CancelButton", "CANCEL", {-180, -164}, panel::kStop, kit);
    sf::UiButton* buy = panel::Button(*card, "BuyButton", "BUY", {180, -164}, panel::kGo, kit);

    auto* manager = panelObj->AddComponent<AmmoBulletPurchaseManager>();
    // Holds a price list per weapon position in each kind. The second gun's smallest pack, 50
    // rounds, comes to 300 x 1.25 = 375, which rounds to 380 gold.
    manager->allWpnAmmoPriceNValueObj = ShopAmmoPacks();
    manager->purchaseBtn = buy;
    manager->AmmoValTxt = size;
    manager->AmmoGoldPriceTxt = price;
    manager->priceColor = panel::kText;
    manager->priceShortColor = panel::kLoss;
    manager->ammoPurchaseScrollBar = slider;
    sf::Ref<AmmoBulletPurchaseManager> ref = manager;
    // The new value is ignored here because the manager has the slider itself, as
    // ammoPurchaseScrollBar.
    slider->onValueChanged.Subscribe([ref](float) {
        if (ref) ref->SetScrollBulletVal();
    });
    buy->onClick.Subscribe([ref] {
        if (ref) ref->purchaseAmmoBullet();
    });
    cancel->onClick.Subscribe([ref] {
        if (ref) ref->ClosePanel();
    });
    // The cards' AMMO buttons take the manager from here to tell it which weapon the panel is for.
    panels.ammoShop = manager;
    return panelObj;
}

// Must give the same form as WeaponCardView::Show, for example "POWER 20", since the view rewrites
// these texts from the slot's record.
std::string Stat(std::string_view caption, int value) { return std::string(caption) + " " + std::to_string(value); }

// One slot card at `x` in its row, its slot component and its lock cover.
SlotParts BuildSlotCard(sf::SceneObject& rowObj, const WeaponShopRow& row, int index, bool locked, const RowCalls& calls,
                        const ShopHolder& shop, const Panels& panels, const SpriteKit& kit) {
    // `index` runs from 0 to 4 and is both the card's place in the row and the number passed to
    // the controller and the panels. The item lives in a static row, so these references outlast
    // the call.
    const WeaponShopItem& item = row.items[static_cast<std::size_t>(index)];
    const game::Weapon_SubDetail& record = item.record;
    sf::UiImage* cardImage = sf::ui::CreateImage(rowObj, "Slot" + std::to_string(index), kCard, kSlotCard, kit.panel);
    cardImage->SetType(sf::UiImageType::Sliced);
    // Centres the row on its third card: index 0 sits at -472, index 2 at 0 and index 4 at 472.
    cardImage->uiRect()->SetAnchoredPosition({(index - 2) * kCardStep, 0});
    sf::SceneObject& card = cardImage->object();

    panel::Label(card, "Name", item.name, 30, {210, 44}, {0, 148}, panel::kText);
    sf::UiText* power = Caption(card, "Power", Stat("POWER", record.power), {210, 32}, {0, 108}, kStat);
    sf::UiText* speed = Caption(card, "Speed", Stat("SPEED", record.speed), {210, 32}, {0, 78}, kStat);
    sf::UiText* rate = Caption(card, "Rate", Stat(row.rateCaption, record.rate), {210, 32}, {0, 48}, kStat);
    // Caption and count are two texts that read as one line: the caption is right-aligned and ends
    // at -4, the count is left-aligned and starts at 6.
    sf::UiText* ammoLabel = Caption(card, "AmmoCaption", "AMMO", {100, 28}, {-54, 14}, kStat);
    ammoLabel->SetAlignment(sf::UiHAlign::Right, sf::UiVAlign::Middle);
    sf::UiText* ammo = panel::Label(card, "AmmoText", std::to_string(record.ammo), 28, {100, 28}, {56, 14}, panel::kText);
    ammo->SetAlignment(sf::UiHAlign::Left, sf::UiVAlign::Middle);

    sf::UiButton* equip = panel::Button(card, "EquipButton", "EQUIP", {0, -46}, panel::kPlain, kit, kCardButton);
    sf::UiButton* ammoButton = panel::Button(card, "AmmoButton", "AMMO", {0, -136}, panel::kPlain, kit, kCardButton);
    for (sf::UiButton* button : {equip, ammoButton}) button->GetComponentInChildren<sf::UiText>()->SetFontSize(kCardButtonFont);

    // Over the buttons of a slot still to be bought; it takes the touches meant for them.
    sf::UiImage* cover = sf::ui::CreateImage(card, "LockCover", {kCard.x - 8, 214}, kCover);
    cover->raycastTarget = true;
    // Spans -184 to 30 on the card, from its bottom edge to just above the ammunition line (0 to
    // 28). That hides the count and both buttons, while the rate line, which starts at 32, stays
    // in view.
    cover->uiRect()->SetAnchoredPosition({0, -77});
    Caption(cover->object(), "LockedLabel", "LOCKED", {210, 32}, {0, 80}, kStat);
    sf::UiText* price = panel::Label(cover->object(), "PriceText", game::CanvasHandler_3D::FormatGold(record.weaponUnlockVal),
                                     32, {210, 40}, {0, 46}, panel::kGold);
    sf::UiButton* unlock = panel::Button(cover->object(), "UnlockButton", "UNLOCK", {0, -57}, panel::kGo, kit, kCardButton);
    // This is only the starting state; the cover also goes into the controller's list for its row.
    cover->object().SetActive(locked);

    auto* slot = card.AddComponent<Wpn_Purchase_Manger>();
    // A copy, so a change to the slot's record leaves the static shop row as it was.
    slot->wpn_subdetail_Obj = record;
    // The count belongs to the slot: WeaponCardView follows power, speed, rate and price but not
    // ammunition.
    slot->ammo_Txt = ammo;
    slot->weaponPurchasePnlObj = panels.unlock;
    // The equipped and normal looks differ in colour and caption; the first member is null in
    // both.
    slot->highlighterSprt = {nullptr, panel::kGo, "EQUIPPED"};
    slot->normalSprt = {nullptr, panel::kPlain, "EQUIP"};
    slot->equiptBtnImg = equip->GetComponent<sf::UiImage>();
    auto* view = card.AddComponent<WeaponCardView>();
    // Until this is set, the view's Show returns without writing or remembering anything, so it
    // does no harm for the view to be enabled first.
    view->slot = slot;
    view->powerTxt = power;
    view->speedTxt = speed;
    view->rateTxt = rate;
    view->priceTxt = price;
    view->rateCaption = row.rateCaption;

    sf::Ref<Wpn_Purchase_Manger> slotRef = slot;
    // Copied out of `calls`, which is a local of BuildWeaponShopPanel and is gone by the time a
    // button is clicked.
    auto equipCall = calls.equip;
    // Captures the shared holder, not the controller, which does not exist yet. A click while the
    // holder is still empty does nothing.
    equip->onClick.Subscribe([shop, equipCall, index] {
        if (UpgradeMenuManager* controller = shop->get()) (controller->*equipCall)(index);
    });
    sf::Ref<sf::UiText> unlockName = panels.unlockName;
    const std::string name(item.name);
    // All cards share one unlock panel, so each click must put its own weapon's name there before
    // opening it.
    unlock->onClick.Subscribe([slotRef, unlockName, name, index] {
        if (unlockName) unlockName->SetText(name);
        if (slotRef) slotRef->OpenWeaponPurchasePanel(index);
    });
    sf::Ref<sf::SceneObject> ammoPanel = panels.ammo;
    sf::Ref<AmmoBulletPurchaseManager> ammoShop = panels.ammoShop;
    sf::Ref<sf::UiText> ammoName = panels.ammoName;
    sf::Ref<sf::UiText> ammoCaption = panels.ammoCaption;
    const std::string caption(row.ammoCaption);
    auto setIndex = calls.setPurchaseIndex;
    auto addWeapon = calls.addWeapon;
    ammoButton->onClick.Subscribe([=] {
        // Tested before the panel is shown, so it does not open without a weapon to sell for.
        if (!slotRef || !ammoShop) return;
        if (ammoPanel) ammoPanel->SetActive(true);
        if (ammoName) ammoName->SetText(name);
        if (ammoCaption) ammoCaption->SetText(caption);
        // The affordability test reads the current purchase index: set it first.
        (ammoShop.get()->*setIndex)(index);
        (ammoShop.get()->*addWeapon)(*slotRef);
    });
    return {slot, &cover->object()};
}

}  // namespace

// Builds the whole screen and returns it hidden. The order matters: rows before panels for
// drawing, panels before cards because the cards copy references to them, and the controller last,
// when the slots it lists exist.
sf::SceneObject* BuildWeaponShopPanel(const MenuContext& context) {
    const SpriteKit& kit = context.kit;
    sf::SceneObject* screen = nullptr;
    sf::SceneObject* shopCard = panel::Card(context.screens, "WeaponShopPanel", kShop, kit, &screen);

    // Copied so the handler does not depend on `context` after this call; if no way back was
    // given, the button does nothing.
    std::function<void()> goBack = context.back;
    panel::Button(*shopCard, "BackButton", "BACK", {-470, kHeaderY}, panel::kPlain, kit, {200, 88})
        ->onClick.Subscribe([goBack] {
            if (goBack) goBack();
        });
    panel::Label(*shopCard, "Title", "WEAPON SHOP", 48, {560, 70}, {0, kHeaderY}, panel::kText);
    // The rows and their tabs; the panels come after them so that they draw on top.
    const std::array<const WeaponShopRow*, 3> rows{&ShopGuns(), &ShopMissiles(), &ShopSpecialMissiles()};
    const std::array<const char*, 3> rowNames{"GunsRow", "MissilesRow", "SpecialRow"};
    const std::array<const char*, 3> tabNames{"GunsTab", "MissilesTab", "SpecialTab"};
    // The position in these vectors is the row number, the same in `rows`, `calls` and `parts`: 0
    // guns, 1 missiles, 2 special missiles.
    std::vector<sf::Ref<sf::SceneObject>> rowObjs;
    std::vector<sf::Ref<sf::UiImage>> tabImages;
    std::vector<sf::UiButton*> tabs;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        sf::UiButton* tab = panel::Button(*shopCard, tabNames[r], rows[r]->tab,
                                          {(static_cast<float>(r) - 1) * (kTab.x + 20), kTabsY}, panel::kPlain, kit, kTab);
        tabs.push_back(tab);
        tabImages.emplace_back(tab->GetComponent<sf::UiImage>());
        rowObjs.emplace_back(sf::ui::CreateElement(*shopCard, rowNames[r], {kShop.x, kCard.y}, {0, kCardsY}));
    }
    // Captures the vectors by value, so it has to be made after the loop has filled them. It shows
    // one row, hides the others and colours the tabs to match.
    auto showRow = [rowObjs, tabImages](std::size_t shown) {
        for (std::size_t r = 0; r < rowObjs.size(); ++r) {
            if (rowObjs[r]) rowObjs[r]->SetActive(r == shown);
            if (tabImages[r]) tabImages[r]->SetColor(r == shown ? kTabOn : panel::kPlain);
        }
    };
    for (std::size_t r = 0; r < tabs.size(); ++r) tabs[r]->onClick.Subscribe([showRow, r] { showRow(r); });

    // Each builder fills its own labels in `panels` and returns the object to show; the ammunition
    // builder also leaves its manager there.
    Panels panels;
    panels.unlock = BuildUnlockPanel(*screen, kit, panels);
    panels.ammo = BuildAmmoPanel(*screen, kit, panels);

    // In the same order as `rows`. An entry out of place would compile, since the types are alike,
    // but would make a row's buttons act on another kind of weapon.
    const std::array<RowCalls, 3> calls{{
        {&UpgradeMenuManager::EquiptBtnClickController, &AmmoBulletPurchaseManager::SetCurrentGunPurchaseIndex,
         &AmmoBulletPurchaseManager::AddweaponObj, &UpgradeMenuManager::wpn_sbdtlObj,
         &UpgradeMenuManager::gunPurchaseLockObjArr},
        {&UpgradeMenuManager::EquiptBtnMissileClickController, &AmmoBulletPurchaseManager::SetCurrentMissilePuchaseIndex,
         &AmmoBulletPurchaseManager::AddweaponMissileObj, &UpgradeMenuManager::missile_wpn_sbdtlObj,
         &UpgradeMenuManager::missilePurchaseLockObjArr},
        {&UpgradeMenuManager::EquiptBtnSpecialMissileClickController,
         &AmmoBulletPurchaseManager::SetCurrentSpecialMissilePurchaseIndex,
         &AmmoBulletPurchaseManager::AddweaponSpecialMissileObj, &UpgradeMenuManager::special_missile_wpn_sbdtlObj,
         &UpgradeMenuManager::specialMissilePurchaseLockObjArr},
    }};
    // One pattern for all three rows: the first slot open, the other four locked. It needs an
    // entry for every item in a row, as it is indexed by slot below.
    const std::vector<bool> locks = ShopInitialLocks();
    // Starts with an empty reference. The equip handlers share this one object, so filling it once
    // at the end reaches all fifteen.
    auto holder = std::make_shared<sf::Ref<UpgradeMenuManager>>();
    std::array<std::vector<SlotParts>, 3> parts;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int i = 0; i < static_cast<int>(rows[r]->items.size()); ++i) {
            parts[r].push_back(
                BuildSlotCard(*rowObjs[r], *rows[r], i, locks[static_cast<std::size_t>(i)], calls[r], holder, panels, kit));
        }
    }
    // Hidden on their own account, so that showing the screen later does not bring them up with
    // it.
    panels.unlock->SetActive(false);
    panels.ammo->SetActive(false);
    // Opens on the guns and sets the tab colours, which until now were all plain.
    showRow(0);

    // The controller goes on the screen once it is hidden, so that it first reads the stored
    // rows when the player opens the shop, with every slot in place.
    screen->SetActive(false);
    auto* shop = screen->AddComponent<UpgradeMenuManager>();
    *holder = shop;
    // Each kind gets its own copy of the starting locks, the same ones that set the covers above.
    shop->gunUnlockValObj.unlockVal = locks;
    shop->missileUnlockValObj.unlockVal = locks;
    shop->specialMissileUnlockValObj.unlockVal = locks;
    // Fills the controller's lists in card order, so the index an EQUIP button passes matches the
    // position of its slot and cover. This has to be finished before the screen is first shown.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const SlotParts& p : parts[r]) {
            (shop->*calls[r].slots).emplace_back(p.slot);
            (shop->*calls[r].covers).emplace_back(p.cover);
        }
    }
    return screen;
}

}  // namespace content::menu

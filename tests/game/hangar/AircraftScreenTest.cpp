// The aircraft screen as the menu builds it: the carousel on the stand with its lock panel,
// prices, page dots and statistics, browsing round both ends, buying with and without enough
// gold, choosing the aircraft flown, and painting it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/art/AircraftModels.h"
#include "content/art/SpriteKit.h"
#include "content/menu/AircraftPanel.h"
#include "content/menu/AircraftShopData.h"
#include "content/menu/MenuPanels.h"
#include "content/ui/PanelStyle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/hangar/AirCraftShopManager.h"
#include "game/hangar/AircraftPaintModificationManager.h"
#include "game/hangar/Meu_AircraftDetail_Handler.h"
#include "game/hangar/ModelSelection.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/progress/AirCraftLockStatus.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content::menu {
namespace {

using game::StorageManager;

// Builds the aircraft screen on a bare canvas and stand, then gives the tests their ways in:
// clicks by path, text by path, and lists of what is shown. The preference store is the first
// member, so it exists before the world and outlives it, and whatever the screen reads or stores
// during a test goes to a store that this Hangar owns.
struct Hangar {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t;
    SpriteKit kit = SpriteKit::Build();
    game::CanvasHandler_3D* menu = nullptr;
    sf::SceneObject* stand = nullptr;
    AircraftScreen screen;
    int backs = 0;

    // `stored` writes the player's progress before the menu opens.
    explicit Hangar(const std::function<void()>& stored = {}) {
        // This has to run before the screen is built and gets its first frame. The stored
        // selection, gold, locks and paint are expected to be on show by the time the constructor
        // returns, so progress written later would be missed.
        if (stored) stored();
        sf::UiCanvas* canvas = panel::CreatePanelCanvas(t.world(), "MenuCanvas", 0);
        sf::SceneObject* screens = panel::FullScreen(canvas->object(), "Screens");
        menu = t->CreateObject("CanvasHandler_3D")->AddComponent<game::CanvasHandler_3D>();
        menu->gold_Val_Txt = panel::Label(canvas->object(), "MainGold", "", 30, {200, 40}, {0, 300}, panel::kGold);
        stand = t->CreateObject("HangarStand");
        // The back callback captures this, so a Hangar must stay where it was constructed; the
        // tests keep it as a local and pass it by reference.
        const MenuContext context{t.world(), *screens, kit, *menu, *stand, [this] { ++backs; }};
        screen = BuildAircraftScreen(context);
        t.Frames(1);
    }

    game::ModelSelection& carousel() { return *screen.selection; }
    sf::SceneObject& lockPanel() { return *menu->airCraftSelection_LockPanel; }
    sf::UiText& Text(const char* path) {
        sf::Transform* found = screen.screen->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->object().GetComponent<sf::UiText>();
    }
    void Click(const char* path) {
        sf::Transform* found = screen.screen->transform().Find(path);
        ASSERT_NE(found, nullptr) << path;
        // The button's event is invoked directly, with no pointer or hit test in between. A wrong
        // path ends this function only, because ASSERT_NE returns from Click and the calling test
        // goes on.
        found->object().GetComponent<sf::UiButton>()->onClick.Invoke();
    }
    // The carousel's children that are shown.
    std::vector<int> Shown() {
        // A child's place under the carousel is also its model number, which lets the result be
        // compared with model indices directly.
        std::vector<int> shown;
        for (int i = 0; i < screen.carousel->transform().childCount(); ++i)
            if (screen.carousel->transform().GetChild(i)->object().activeSelf()) shown.push_back(i);
        return shown;
    }
    std::vector<int> LitDots() {
        std::vector<int> lit;
        for (std::size_t i = 0; i < carousel().indicator_Obj_Arr.size(); ++i)
            if (carousel().indicator_Obj_Arr[i]->activeSelf()) lit.push_back(static_cast<int>(i));
        return lit;
    }
    // Everything the player reads about the model on show agrees with model `i`.
    void ExpectShowing(int i) {
        // The index must lie within the shop table, 0 to kAircraftShopCount - 1, as it is used
        // unchecked. Shown models and lit dots are compared as whole lists: {2} passes for model
        // 2, while {1, 2} or an empty list fails, so a model left visible behind the new one is
        // caught too.
        const AircraftShopEntry& e = kAircraftShop[static_cast<std::size_t>(i)];
        EXPECT_EQ(carousel().GetCurrentModelIndex(), i);
        EXPECT_EQ(Shown(), std::vector<int>{i});
        EXPECT_EQ(LitDots(), std::vector<int>{i});
        EXPECT_EQ(Text("Browse/ModelName").text(), e.name);
        EXPECT_EQ(Text("Browse/StatisticsCard/AircraftDetailName").text(), e.detailName);
        EXPECT_EQ(Text("Browse/StatisticsCard/HitPowerValue").text(), std::to_string(e.hitPower));
        EXPECT_EQ(Text("Browse/StatisticsCard/FirePowerValue").text(), std::to_string(e.firePower));
        EXPECT_EQ(Text("Browse/StatisticsCard/SpeedValue").text(), std::to_string(e.speed) + " Km/h");
        EXPECT_EQ(Text("Browse/StatisticsCard/LockRangeValue").text(), std::to_string(e.lockRange) + " Km");
        // The sliders carry the raw figures from the shop table, not a fraction of some maximum,
        // and are compared exactly.
        EXPECT_EQ(screen.detail->speedSlider->value(), static_cast<float>(e.speed));
        EXPECT_EQ(screen.detail->lockRangeSlider->value(), static_cast<float>(e.lockRange));
    }
};

TEST(AircraftScreen, AFreshInstallShowsTheFirstAircraftOpenAndEveryOtherLockedWithItsPrice) {
    Hangar h;
    EXPECT_TRUE(h.t.log().Has(sf::LogLevel::Info, "select num 0"));
    h.ExpectShowing(0);
    EXPECT_FALSE(h.lockPanel().activeSelf());
    EXPECT_TRUE(h.menu->selectBtnObj->activeSelf());
    EXPECT_TRUE(h.menu->ModificationBtnObj->activeSelf());
    EXPECT_EQ(h.screen.selectLabel->text(), "SELECTED");
    EXPECT_EQ(StorageManager::lockUnlockAirCraftData(), "") << "opening the carousel stores nothing";

    // Gold won elsewhere in the menu shows the next time the screen opens.
    StorageManager::totalAmount(12345);
    h.screen.screen->SetActive(true);
    EXPECT_EQ(h.Text("Browse/GoldAmount").text(), "12345");

    // Model 0 was checked above, so the walk starts at 1. One click per pass makes i both the
    // number of clicks so far and the model expected, and the loop stops at the last model without
    // wrapping.
    for (int i = 1; i < kAircraftShopCount; ++i) {
        h.Click("Browse/NextButton");
        h.ExpectShowing(i);
        EXPECT_TRUE(h.lockPanel().activeSelf()) << i;
        EXPECT_FALSE(h.menu->selectBtnObj->activeSelf()) << i;
        EXPECT_FALSE(h.menu->ModificationBtnObj->activeSelf()) << i;
        EXPECT_EQ(h.Text("Browse/LockPanel/PriceText").text(), std::to_string(kAircraftShop[i].price));
        EXPECT_GT(kAircraftShop[i].price, 0);
    }
}

// Browsing is traced as 3, 4, 0, 4, 3, so the step from last to first and the step from first to
// last are both crossed. Model 0 is the one open to this player, which is why its lock panel is
// checked right after the wrap.
TEST(AircraftScreen, TheStoredSelectionIsReachedStepByStepAndBrowsingWrapsRoundBothEnds) {
    Hangar h([] { StorageManager::selectmodelNumber(3); });
    EXPECT_TRUE(h.t.log().Has(sf::LogLevel::Info, "select num 3"));
    // The carousel logs the statistics of a model as it reaches it. Finding model 1's line exactly
    // once shows that the stored number is reached by stepping through the models and not by a
    // direct jump.
    EXPECT_EQ(h.t.log().Count(sf::LogLevel::Info, "hit data " + std::to_string(kAircraftShop[1].hitPower)), 1)
        << "the walk passes model 1 on the way";
    h.ExpectShowing(3);
    EXPECT_TRUE(h.lockPanel().activeSelf()) << "model 3 is still locked for this player";

    h.Click("Browse/NextButton");
    h.ExpectShowing(4);
    h.Click("Browse/NextButton");
    h.ExpectShowing(0);
    EXPECT_FALSE(h.lockPanel().activeSelf());
    h.Click("Browse/PreviousButton");
    h.ExpectShowing(4);
    h.Click("Browse/PreviousButton");
    h.ExpectShowing(3);

    // Leaving without choosing puts the stand back on the stored aircraft.
    h.Click("Browse/PreviousButton");
    // Model 2 is on show at this point and has not been selected. Going back must call the
    // callback once and also return the model, dots and statistics to 3, or the stand would show
    // an aircraft that the player does not fly.
    h.Click("Browse/BackButton");
    EXPECT_EQ(h.backs, 1);
    h.ExpectShowing(3);
}

TEST(AircraftScreen, BuyingSpendsTheGoldAndStoresTheOpenedModelOnlyWhenTheGoldCoversThePrice) {
    const int price = kAircraftShop[2].price;
    struct Case {
        // The cases sit on both sides of the limit: one coin short is refused, the exact price is
        // accepted and leaves 0, and 500 more leaves 500.
        int gold;
        bool bought;
    } const cases[] = {{price - 1, false}, {price, true}, {price + 500, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        // A new Hangar per case gives each one its own store, so a purchase made in one case
        // cannot leave model 2 open in the next. Capturing the case by reference is fine because
        // the function is called inside the constructor.
        Hangar h([&] { StorageManager::totalAmount(c.gold); });
        EXPECT_EQ(h.Text("Browse/GoldAmount").text(), std::to_string(c.gold));
        // Two steps from model 0 bring up model 2, the one whose price the cases are built on.
        h.Click("Browse/NextButton");
        h.Click("Browse/NextButton");
        h.Click("Browse/LockPanel/BuyButton");
        sf::SceneObject& insufficient = *h.screen.shop->insufficientObj;
        if (!c.bought) {
            // A refusal must leave gold, stored locks and lock panel as they were. The notice
            // stays up until its own button closes it, and the purchase checks below are then
            // skipped.
            EXPECT_TRUE(insufficient.activeSelf());
            EXPECT_EQ(StorageManager::totalAmount(), c.gold);
            EXPECT_EQ(StorageManager::lockUnlockAirCraftData(), "");
            EXPECT_TRUE(h.lockPanel().activeSelf());
            h.Click("InsufficientGoldPanel/Card/OkButton");
            EXPECT_FALSE(insufficient.activeSelf());
            continue;
        }
        EXPECT_FALSE(insufficient.activeSelf());
        EXPECT_EQ(StorageManager::totalAmount(), c.gold - price);
        EXPECT_EQ(h.Text("Browse/GoldAmount").text(), std::to_string(c.gold - price));
        // The two gold displays differ in form: the aircraft screen writes the plain number, while
        // the main screen passes it through FormatGold. Both have to change with the purchase.
        EXPECT_EQ(h.menu->gold_Val_Txt->text(), game::CanvasHandler_3D::FormatGold(c.gold - price))
            << "the main screen's gold display follows";
        // The whole list is stored, not just the model bought. False means open: entry 2 is the
        // purchase, entry 0 was open from the start, and 1, 3 and 4 stay locked.
        const std::string stored = R"({"isLocked":[false,true,false,true,true]})";
        EXPECT_EQ(StorageManager::lockUnlockAirCraftData(), stored);
        EXPECT_TRUE(h.t.log().Has(sf::LogLevel::Info, "purchase " + stored));
        EXPECT_FALSE(h.lockPanel().activeSelf());
        EXPECT_TRUE(h.menu->selectBtnObj->activeSelf());
    }
}

TEST(AircraftScreen, SelectStoresTheModelOnShowAsTheOneFlown) {
    Hangar h([] { StorageManager::lockUnlockAirCraftData(R"({"isLocked":[false,false,false,true,true]})"); });
    h.Click("Browse/NextButton");
    h.Click("Browse/NextButton");
    EXPECT_FALSE(h.lockPanel().activeSelf()) << "a stored purchase opens model 2";
    EXPECT_EQ(h.screen.selectLabel->text(), "SELECT");
    h.Click("Browse/SelectButton");
    EXPECT_EQ(StorageManager::selectmodelNumber(), 2);
    EXPECT_EQ(h.screen.selectLabel->text(), "SELECTED");
    // Back returns the stand to the stored aircraft, so staying on model 2 here shows that the
    // selection really replaced the earlier one, model 0.
    h.Click("Browse/BackButton");
    h.ExpectShowing(2);
}

// Reads the colour from the mesh's current material, so the paint tests check what is on the stand
// and not just the stored index.
sf::Color BodyColor(Hangar& h, int model) { return h.carousel().GetAircraftMesh(model)->material()->color(); }

TEST(AircraftScreen, PaintingModelTwoWithSwatchFourAndSavingStoresEntryTwoAsFour) {
    Hangar h([] { StorageManager::lockUnlockAirCraftData(R"({"isLocked":[false,false,false,true,true]})"); });
    EXPECT_EQ(h.carousel().GetAircraftLength(), kAircraftShopCount);
    h.Click("Browse/NextButton");
    h.Click("Browse/NextButton");
    h.Click("Browse/PaintButton");
    EXPECT_TRUE(h.screen.paintScreen->activeSelf());
    EXPECT_FALSE(h.screen.browse->activeSelf()) << "no browsing away from the model being painted";

    // The swatch number is the palette index. Choosing one recolours the model at once, but the
    // stored list waits for the save, which is what lets the back button undo it.
    h.Click("PaintScreen/Swatch4");
    EXPECT_EQ(BodyColor(h, 2), kPaintPalette[4]);
    EXPECT_EQ(StorageManager::storedAirCraftPaintColor(), "") << "nothing stored before the save";
    h.Click("PaintScreen/SaveButton");
    // The list has one palette index per model, by model number, so painting model 2 with swatch 4
    // changes the third entry. The models that were not painted are written as 0.
    const std::string stored = R"({"aircraftPaintColorIndexArr":[0,0,4,0,0]})";
    EXPECT_EQ(StorageManager::storedAirCraftPaintColor(), stored);
    EXPECT_TRUE(h.t.log().Has(sf::LogLevel::Info, "store aircraft color " + stored));
    EXPECT_TRUE(h.screen.browse->activeSelf());
}

TEST(AircraftScreen, StoredPaintIsOnTheStandFromTheStartAndUnsavedPaintIsDiscarded) {
    Hangar h([] { StorageManager::storedAirCraftPaintColor(R"({"aircraftPaintColorIndexArr":[1,0,4,0,0]})"); });
    EXPECT_EQ(BodyColor(h, 0), kPaintPalette[1]);
    EXPECT_EQ(BodyColor(h, 2), kPaintPalette[4]);
    // A 0 in a stored list paints the model with palette entry 0; it does not mean unpainted.
    // Having no list at all is a separate case, in which the models keep kPlayerPaint.
    EXPECT_EQ(BodyColor(h, 1), kPaintPalette[0]);

    h.Click("Browse/PaintButton");
    h.Click("PaintScreen/Swatch6");
    EXPECT_EQ(BodyColor(h, 0), kPaintPalette[6]);
    // Model 0 goes from its stored entry 1 to swatch 6 and back to 1. The stored list is checked
    // as well, since the preview must not have reached it.
    h.Click("PaintScreen/BackButton");
    EXPECT_EQ(BodyColor(h, 0), kPaintPalette[1]) << "back without saving";
    EXPECT_EQ(StorageManager::storedAirCraftPaintColor(), R"({"aircraftPaintColorIndexArr":[1,0,4,0,0]})");
}

TEST(AircraftScreen, WithNoStoredPaintNoModelIsRecolouredAndAnUnsavedSwatchComesOffAgain) {
    Hangar h;
    for (int i = 0; i < kAircraftShopCount; ++i) EXPECT_EQ(BodyColor(h, i), kPlayerPaint) << i;
    h.Click("Browse/PaintButton");
    h.Click("PaintScreen/Swatch3");
    EXPECT_EQ(BodyColor(h, 0), kPaintPalette[3]);
    // There is no stored entry to return to here, so going back has to restore kPlayerPaint itself
    // and must not fall back to palette entry 0.
    h.Click("PaintScreen/BackButton");
    EXPECT_EQ(BodyColor(h, 0), kPlayerPaint);
    EXPECT_EQ(StorageManager::storedAirCraftPaintColor(), "");
}

}  // namespace
}  // namespace content::menu

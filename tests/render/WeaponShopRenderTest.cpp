// The weapon shop as the player sees it, drawn at half of 1280 x 720 and in the phone's wider
// shape with a safe area: the texts a player reads are written where they stand, the whole
// shop stays on the screen, the unlock panel offers what it should, and a touch on a locked
// slot's buttons lands on its lock cover.
#include <gtest/gtest.h>

#include <string>

#include "content/art/SpriteKit.h"
#include "content/menu/MenuPanels.h"
#include "content/ui/PanelStyle.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/progress/StorageManager.h"
#include "render/RenderTestSupport.h"
#include "support/ScopedPreferenceStore.h"

namespace sf {
namespace {

using test::Box;
using test::Count;

// Letters (light or gold) against the cards and the buttons' fills.
bool Lit(const Color& c) { return (c.r + c.g + c.b) / 3 > 0.6f; }
bool Red(const Color& c) { return c.r > 0.75f && c.g < 0.45f && c.b < 0.45f; }

struct ShopScreen {
    test::ScopedPreferenceStore store;
    test::RenderWorld rw;
    content::SpriteKit kit = content::SpriteKit::Build();
    SceneObject* shop = nullptr;
    UiText* gold = nullptr;  // the menu's gold display, over every screen
    int height = 0;

    // `safeInset`: canvas units kept clear at the left and right, as a phone's notch does.
    ShopScreen(int width, int height, float safeInset, int startGold) : rw(test::Api::GL, width, height), height(height) {
        game::StorageManager::totalAmount(startGold);
        UiCanvas* canvas = content::panel::CreatePanelCanvas(*rw.world, "Menu", 0);
        auto* menu = rw.world->CreateObject("CanvasHandler_3D")->AddComponent<game::CanvasHandler_3D>();
        SceneObject* screens = content::panel::FullScreen(canvas->object(), "Screens");
        screens->GetComponent<UiRect>()->SetOffsetMin({safeInset, 0});
        screens->GetComponent<UiRect>()->SetOffsetMax({-safeInset, 0});
        SceneObject* hangar = rw.world->CreateObject("Hangar");
        shop = content::menu::BuildWeaponShopPanel({*rw.world, *screens, kit, *menu, *hangar, [] {}});
        // As the menu puts it: at the top right of the safe area, over the screens.
        gold = content::panel::Label(*screens, "gold_Val_Txt", "", 40, {250, 60}, {0, 0}, content::panel::kGold);
        gold->uiRect()->SetAnchors({1, 1}, {1, 1});
        gold->uiRect()->SetAnchoredPosition({-170, -56});
        menu->gold_Val_Txt = gold;
        shop->SetActive(true);
    }

    SceneObject& At(std::string_view path) {
        Transform* found = shop->transform().Find(path);
        EXPECT_TRUE(found) << path;
        return found->object();
    }
    UiText& Text(std::string_view path) { return *At(path).GetComponent<UiText>(); }

    // The element's rectangle on the captured picture (rows from the top).
    Box PixelBox(std::string_view path) { return PixelBox(*At(path).GetComponent<UiRect>()); }
    Box PixelBox(const UiRect& rect) const { return test::PixelBox(rect, height); }

    void Tap(std::string_view path) {
        const auto corners = At(path).GetComponent<UiRect>()->WorldCorners();
        const Vec2 centre = (Vec2(corners[0]) + Vec2(corners[2])) * 0.5f;
        UiEventSystem& events = rw.world->System<UiSystem>().events();
        events.PointerDown(1, centre);
        events.PointerUp(1, centre);
    }
};

// The text says what it should and is drawn as letters in its own rectangle.
void ExpectReads(ShopScreen& s, const Image& frame, UiText& text, std::string_view expected,
                 bool (*ink)(const Color&) = Lit) {
    EXPECT_EQ(text.text(), expected);
    const Box box = s.PixelBox(*text.GetComponent<UiRect>());
    const int area = (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
    const int lit = Count(frame, box, ink);
    EXPECT_GT(lit, static_cast<int>(expected.size()) * 3) << "letters are drawn";
    EXPECT_LT(lit, area / 2) << "as letters, not a block";
}
void ExpectReads(ShopScreen& s, const Image& frame, std::string_view path, std::string_view expected,
                 bool (*ink)(const Color&) = Lit) {
    SCOPED_TRACE(std::string(path));
    ExpectReads(s, frame, s.Text(path), expected, ink);
}

// Every text and button of the open shop lies inside the picture.
void ExpectAllOnScreen(ShopScreen& s, const Image& frame) {
    for (UiText* text : s.shop->GetComponentsInChildren<UiText>()) {
        if (text->text().empty()) continue;
        const auto corners = text->GetComponent<UiRect>()->WorldCorners();
        for (const Vec3& p : corners) {
            EXPECT_GE(p.x, -0.5f) << text->text();
            EXPECT_LE(p.x, frame.width + 0.5f) << text->text();
            EXPECT_GE(p.y, -0.5f) << text->text();
            EXPECT_LE(p.y, frame.height + 0.5f) << text->text();
        }
    }
}

TEST(WeaponShopRender, TheShopShowsItsWeaponsPricesAndGoldOnBothScreenShapes) {
    struct Shape {
        const char* what;
        int width, height;
        float safeInset;
    };
    for (const Shape shape : {Shape{"1280 x 720", 640, 360, 0}, Shape{"phone", 640, 300, 90}}) {
        SCOPED_TRACE(shape.what);
        ShopScreen s(shape.width, shape.height, shape.safeInset, 12500);
        const Image frame = s.rw.Frame(3);
        ExpectReads(s, frame, "Card/Title", "WEAPON SHOP");
        ExpectReads(s, frame, *s.gold, "12,500");
        ExpectReads(s, frame, "Card/GunsRow/Slot0/Name", "VULCAN");
        ExpectReads(s, frame, "Card/GunsRow/Slot0/Power", "POWER 20");
        ExpectReads(s, frame, "Card/GunsRow/Slot0/AmmoText", "1000");
        ExpectReads(s, frame, "Card/GunsRow/Slot0/EquipButton/Text", "EQUIPPED");
        ExpectReads(s, frame, "Card/GunsRow/Slot2/LockCover/PriceText", "5,000");
        ExpectReads(s, frame, "Card/GunsRow/Slot2/LockCover/UnlockButton/Text", "UNLOCK");
        ExpectReads(s, frame, "Card/GunsTab/Text", "GUNS");
        ExpectAllOnScreen(s, frame);

        // The missiles' tab brings their row.
        s.At("Card/MissilesTab").GetComponent<UiButton>()->onClick.Invoke();
        const Image missiles = s.rw.Frame(2);
        EXPECT_FALSE(s.At("Card/GunsRow").activeSelf());
        ExpectReads(s, missiles, "Card/MissilesRow/Slot0/Name", "DART");
        ExpectReads(s, missiles, "Card/MissilesRow/Slot4/LockCover/PriceText", "15,000");
    }
}

// A record stored by an earlier version of the shop keeps its figures: the card shows those,
// the ones the battle flies and the unlock charges, not the configured ones.
TEST(WeaponShopRender, ACardShowsItsStoredRecordsFigures) {
    ShopScreen s(640, 360, 0, 10000);
    game::Weapon_SubDetail older;
    older.wpnNm_Value = game::WpnNm::GUN2;
    older.power = 35;
    older.speed = 330;
    older.rate = 11;
    older.ammo = 250;
    older.weaponUnlockVal = 2500;
    game::Weapon_SubDetail first;
    first.power = 20;
    first.speed = 300;
    first.rate = 10;
    first.ammo = 1000;
    first.isEquipt = true;
    game::StorageManager::storedGunSubDetailsData(game::Weapon_SubDetail::ToList({first, older}));
    s.shop->SetActive(false);  // the player comes back to the shop
    s.shop->SetActive(true);
    const Image frame = s.rw.Frame(3);
    ExpectReads(s, frame, "Card/GunsRow/Slot1/Power", "POWER 35");
    ExpectReads(s, frame, "Card/GunsRow/Slot1/Rate", "BURST 11");
    ExpectReads(s, frame, "Card/GunsRow/Slot1/LockCover/PriceText", "2,500");
    ExpectReads(s, frame, "Card/GunsRow/Slot2/Power", "POWER 40");  // past the stored list: as configured
}

TEST(WeaponShopRender, TheUnlockPanelShowsThePriceOrTheGoldThatFallsShort) {
    ShopScreen poor(640, 360, 0, 1500);
    poor.rw.Frame(2);
    poor.Tap("Card/GunsRow/Slot1/LockCover/UnlockButton");  // 2,000
    Image frame = poor.rw.Frame(3);
    ASSERT_TRUE(poor.At("UnlockPanel").activeSelf());
    ExpectReads(poor, frame, "UnlockPanel/Card/Title", "UNLOCK WEAPON");
    ExpectReads(poor, frame, "UnlockPanel/Card/WeaponName", "TWIN-20");
    ExpectReads(poor, frame, "UnlockPanel/Card/Description", "TO UNLOCK THIS, SPEND 2,000 GOLD BAR");
    ExpectReads(poor, frame, "UnlockPanel/Card/GoldBar/GoldValue", "1,500", Red);
    EXPECT_FALSE(poor.At("UnlockPanel/Card/PurchaseButton/Price").activeSelf());
    poor.Tap("UnlockPanel/Card/PurchaseButton");
    poor.rw.Frame(1);
    EXPECT_EQ(game::StorageManager::totalAmount(), 1500) << "the button cannot be pressed";
    EXPECT_TRUE(poor.At("Card/GunsRow/Slot1/LockCover").activeSelf());

    ShopScreen rich(640, 360, 0, 2500);
    rich.rw.Frame(2);
    rich.Tap("Card/GunsRow/Slot1/LockCover/UnlockButton");
    frame = rich.rw.Frame(3);
    ExpectReads(rich, frame, "UnlockPanel/Card/PurchaseButton/Price", "2,000");
    EXPECT_FALSE(rich.At("UnlockPanel/Card/GoldBar").activeSelf());
    rich.Tap("UnlockPanel/Card/PurchaseButton");
    frame = rich.rw.Frame(3);
    EXPECT_FALSE(rich.At("UnlockPanel").activeSelf());
    ExpectReads(rich, frame, *rich.gold, "500");
    ExpectReads(rich, frame, "Card/GunsRow/Slot1/EquipButton/Text", "EQUIP");
}

TEST(WeaponShopRender, ALockedSlotsButtonsAreUnderItsCover) {
    ShopScreen s(640, 360, 0, 10000);
    s.rw.Frame(2);
    // Where the locked third gun's EQUIP button stands, the touch meets the cover; where its
    // AMMO button stands, the cover's UNLOCK button.
    s.Tap("Card/GunsRow/Slot2/EquipButton");
    s.rw.Frame(1);
    EXPECT_EQ(s.Text("Card/GunsRow/Slot0/EquipButton/Text").text(), "EQUIPPED");
    EXPECT_EQ(s.Text("Card/GunsRow/Slot2/EquipButton/Text").text(), "EQUIP");
    s.Tap("Card/GunsRow/Slot2/AmmoButton");
    s.rw.Frame(1);
    EXPECT_FALSE(s.At("AmmoPanel").activeSelf());
    EXPECT_TRUE(s.At("UnlockPanel").activeSelf());
    s.Tap("UnlockPanel/Card/CancelButton");
    s.rw.Frame(1);
    EXPECT_FALSE(s.At("UnlockPanel").activeSelf());
    EXPECT_EQ(game::StorageManager::totalAmount(), 10000);
    // An open slot's buttons answer: the ammunition panel for the first gun.
    s.Tap("Card/GunsRow/Slot0/AmmoButton");
    const Image frame = s.rw.Frame(3);
    ASSERT_TRUE(s.At("AmmoPanel").activeSelf());
    ExpectReads(s, frame, "AmmoPanel/Card/Title", "BUY AMMUNITION");
    ExpectReads(s, frame, "AmmoPanel/Card/PackSize", "50");
    ExpectReads(s, frame, "AmmoPanel/Card/PackPrice", "300");

    // The slider's far end is the biggest pack.
    const auto track = s.At("AmmoPanel/Card/PackSlider").GetComponent<UiRect>()->WorldCorners();
    const Vec2 farEnd{track[2].x - 2, (track[0].y + track[2].y) * 0.5f};
    UiEventSystem& events = s.rw.world->System<UiSystem>().events();
    events.PointerDown(2, farEnd);
    events.PointerUp(2, farEnd);
    const Image biggest = s.rw.Frame(2);
    ExpectReads(s, biggest, "AmmoPanel/Card/PackSize", "500");
    ExpectReads(s, biggest, "AmmoPanel/Card/PackPrice", "2,250");
    s.Tap("AmmoPanel/Card/BuyButton");
    s.rw.Frame(1);
    EXPECT_EQ(game::StorageManager::totalAmount(), 10000 - 2250);
    EXPECT_EQ(s.gold->text(), "7,750");
    EXPECT_EQ(s.Text("Card/GunsRow/Slot0/AmmoText").text(), "1500");
}

}  // namespace
}  // namespace sf

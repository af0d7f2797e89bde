// The fortune wheel's screen as the player sees it at 1280 x 720 and on a phone-shaped screen
// (drawn at half size): the twelve coloured sectors round a gold rim under the pointer, the
// texts on the buttons, the wheel turned mid-spin and the prize once it stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/art/SpriteKit.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/WheelFace.h"
#include "content/ui/PanelStyle.h"
#include "engine/input/Screen.h"
#include "engine/platform/Culture.h"
#include "engine/platform/LocalDateTime.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/progress/StorageManager.h"
#include "game/wheel/FortuneWheelManager.h"
#include "render/RenderTestSupport.h"
#include "support/ScopedPreferenceStore.h"

namespace sf {
namespace {

using content::menu::WheelFace;
using game::FortuneWheelManager;
using test::Box;
using test::Area;
using test::Count;
using test::PixelBox;

// Where the wheel stands on the card, in canvas units from the screen's centre.
constexpr float kWheelX = -270, kWheelY = -10, kWheelRadius = 235;

bool Bright(const Color& c) { return (c.r + c.g + c.b) / 3 > 0.5f; }
bool Gold(const Color& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }

struct WheelScreen {
    test::ScopedPreferenceStore store;
    test::RenderWorld rw;
    Culture culture = Culture::Current();
    content::SpriteKit kit = content::SpriteKit::Build();
    game::CanvasHandler_3D* menu = nullptr;
    SceneObject* screen = nullptr;
    FortuneWheelManager* wheel = nullptr;

    WheelScreen(int width, int height) : rw(test::Api::GL, width, height) {
        LocalDateTime::SetClock([] { return LocalDateTime{2026, 12, 25, 10, 0, 0}; });
        Culture::SetCurrent(*Culture::Find("en-US"));
        UiCanvas* canvas = content::panel::CreatePanelCanvas(*rw.world, "MenuCanvas", 0);
        SceneObject* screens = content::panel::FullScreen(canvas->object(), "Screens");
        menu = rw.world->CreateObject("CanvasHandler_3D")->AddComponent<game::CanvasHandler_3D>();
        SceneObject* hangar = rw.world->CreateObject("Hangar");
        content::menu::MenuContext context{*rw.world, *screens, kit, *menu, *hangar, {}};
        screen = content::menu::BuildWheelPanel(context);
        wheel = screen->GetComponent<FortuneWheelManager>();
        screen->SetActive(true);
    }
    ~WheelScreen() {
        LocalDateTime::SetClock({});
        Culture::SetCurrent(culture);
    }

    float Scale(const Image& frame) const { return static_cast<float>(frame.height) / content::panel::kReferenceHeight; }
    // A point in canvas units from the screen's centre as a pixel (rows from the top).
    Color At(const Image& frame, Vec2 units) const {
        const float s = Scale(frame);
        return test::At(frame, frame.width * 0.5f + units.x * s, frame.height * 0.5f - units.y * s);
    }
    // The point `fraction` of the radius out from the centre, `degrees` round from the top as
    // the wheel turns.
    Vec2 OnWheel(float degrees, float fraction) const {
        return Vec2(kWheelX, kWheelY) + WheelFace::Direction(degrees) * (kWheelRadius * fraction);
    }
    UiText* Text(const char* path) const {
        Transform* t = screen->transform().Find(path);
        EXPECT_TRUE(t) << path;
        return t ? t->object().GetComponentInChildren<UiText>(true) : nullptr;
    }
};

// The text says `expected` and its rectangle holds lit letters: not empty, not a block.
void ExpectReads(const Image& frame, UiText* text, const std::string& expected) {
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), expected);
    const Box box = PixelBox(*text->uiRect(), frame.height);
    const int lit = Count(frame, box, Bright);
    const int area = (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
    EXPECT_GT(lit, 25) << expected << " is written";
    EXPECT_LT(lit, area / 2) << expected << " as letters";
}

// Every sector shows its colour where it stands with the wheel turned to `angle`, and the rim
// round it is gold.
void ExpectWheelAt(const WheelScreen& s, const Image& frame, float angle, const char* what) {
    for (int i = 0; i < WheelFace::SECTOR_COUNT; ++i) {
        const float middle = static_cast<float>(FortuneWheelManager::Sectors()[i].angle) + angle;
        // Beside the printed prize, towards the rim.
        EXPECT_TRUE(test::Near(s.At(frame, s.OnWheel(middle + 8, 0.86f)), WheelFace::SectorColor(i), 0.06f))
            << what << ": sector " << i;
        EXPECT_TRUE(Gold(s.At(frame, s.OnWheel(middle, 0.965f)))) << what << ": the rim by sector " << i;
    }
}

void ExpectScreen(WheelScreen& s, const Image& frame) {
    ExpectReads(frame, s.Text("Card/Title"), "FORTUNE WHEEL");
    ExpectReads(frame, s.Text("Card/TurnButton"), "TURN");
    ExpectReads(frame, s.Text("Card/BackButton"), "BACK");
    ExpectWheelAt(s, frame, 0, "at rest");
    // The pointer above the wheel points down at it: gold at its tip, the card beside it.
    const Vec2 pointer(kWheelX, kWheelY + kWheelRadius + 8);
    EXPECT_TRUE(Gold(s.At(frame, pointer + Vec2(0, -18))));
    EXPECT_FALSE(Gold(s.At(frame, pointer + Vec2(-22, 5))));
    EXPECT_TRUE(Gold(s.At(frame, pointer + Vec2(-14, 20))));
    // The prize printed on the top sector: the one the pointer shows now.
    ExpectReads(frame, s.Text("Card/Circle/Sector360"), "1000");
}

TEST(WheelRender, TheWheelScreenShowsItsSectorsPointerAndButtons) {
    WheelScreen s(640, 360);
    const Image frame = s.rw.Frame(3);
    ExpectScreen(s, frame);
}

TEST(WheelRender, OnAPhoneShapedScreenEverythingIsInsideTheSafeArea) {
    WheelScreen s(640, 300);
    const Image frame = s.rw.Frame(3);
    ExpectScreen(s, frame);
    const ScreenRect safe = Screen::PhoneSafeArea(640, 300);
    const Box card = PixelBox(*s.screen->transform().Find("Card")->object().GetComponent<UiRect>(), frame.height);
    EXPECT_GE(card.x0, safe.x);
    EXPECT_LE(card.x1, safe.xMax());
    EXPECT_LE(card.y1, frame.height - 1 - static_cast<int>(safe.y)) << "clear of the gesture bar";
    EXPECT_GE(card.y0, 0);
}

TEST(WheelRender, MidSpinTheWheelIsTurnedAndTheStopShowsThePrize) {
    WheelScreen s(640, 360);
    s.rw.Frame(3);
    s.wheel->TurnWheelToSector(2);  // 90: comes to rest at -90 and pays 700
    Image frame = s.rw.Frame(120);  // two seconds at 60 fps
    const float angle = s.wheel->wheelAngle();
    ASSERT_NEAR(angle, -945.0f, 1.0f);
    ExpectWheelAt(s, frame, angle, "mid-spin");
    EXPECT_FALSE(test::Near(s.At(frame, s.OnWheel(22, 0.86f)), WheelFace::SectorColor(0), 0.06f))
        << "sector 0 is no longer where it rested";
    EXPECT_FALSE(s.Text("Card/TurnButton")->object().activeInHierarchy()) << "no second spin while it turns";

    frame = s.rw.Frame(160);  // stopped, and the gold added half a second later
    ExpectWheelAt(s, frame, -90, "at rest on 90");
    ExpectReads(frame, s.Text("Card/CoinsDeltaText"), "+700");
    EXPECT_GT(Count(frame, PixelBox(*s.Text("Card/CoinsDeltaText")->uiRect(), frame.height), Gold), 25)
        << "the prize in gold";
    ExpectReads(frame, s.Text("Card/WatchAdButton"), "WATCH AD - 3");
    ExpectReads(frame, s.Text("Card/Circle/Sector90"), "700");
}

TEST(WheelRender, WhenTheDaysSpinsAreUsedTheButtonReadsNoMoreAdsAndIsGreyed) {
    WheelScreen s(640, 360);
    s.screen->SetActive(false);
    game::StorageManager::usedFreeSpeenWheel(1);
    game::StorageManager::RewardAdCounter(1);
    game::StorageManager::WriteSpeenWheelStoreTime(LocalDateTime::Now());
    s.screen->SetActive(true);
    Image frame = s.rw.Frame(10);
    ExpectReads(frame, s.Text("Card/WatchAdButton"), "WATCH AD - 1");
    const Box button = PixelBox(*s.wheel->WatchAdButton->GetComponent<UiRect>(), frame.height);
    const Box corner{button.x0 + 4, button.y0 + 4, button.x0 + 14, button.y0 + 14};  // clear of the label
    const Color offered = test::Mean(frame, corner.x0, corner.y0, corner.x1, corner.y1);

    s.screen->SetActive(false);
    game::StorageManager::RewardAdCounter(0);
    s.screen->SetActive(true);
    frame = s.rw.Frame(10);
    ExpectReads(frame, s.Text("Card/WatchAdButton"), "NO MORE ADS");
    const Color used = test::Mean(frame, corner.x0, corner.y0, corner.x1, corner.y1);
    EXPECT_LT(used.r + used.g + used.b, 0.8f * (offered.r + offered.g + offered.b)) << "greyed when it cannot be used";
}

}  // namespace
}  // namespace sf

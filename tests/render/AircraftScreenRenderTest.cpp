// The aircraft screen as the player sees it (drawn at half of 1280 x 720, and at half of the
// phone's 1280 x 600): the aircraft on the stand in the middle between the statistics and the
// buttons, then the paint screen with its swatches over the painted aircraft.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/art/SpriteKit.h"
#include "content/menu/AircraftPanel.h"
#include "content/menu/AircraftShopData.h"
#include "content/menu/MenuPanels.h"
#include "content/ui/PanelStyle.h"
#include "content/world/SafeAreaPanel.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/Light.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/progress/StorageManager.h"
#include "render/RenderTestSupport.h"
#include "support/ScopedPreferenceStore.h"

namespace sf::test {
namespace {

const Color kBackdrop{0.05f, 0.32f, 0.12f, 1};  // a green no aircraft, panel or paint wears

bool Lit(const Color& c) { return (c.r + c.g + c.b) / 3 > 0.55f; }
bool Backdrop(const Color& c) { return std::abs(c.r - kBackdrop.r) < 0.04f && std::abs(c.g - kBackdrop.g) < 0.04f && std::abs(c.b - kBackdrop.b) < 0.04f; }
bool Crimson(const Color& c) { return c.r > 0.2f && c.r > c.g * 2.2f && c.r > c.b * 2.2f; }

struct HangarView {
    ScopedPreferenceStore prefs;
    RenderWorld rw;
    int width, height;
    content::SpriteKit kit = content::SpriteKit::Build();
    content::menu::AircraftScreen screen;

    HangarView(int w, int h, bool phone) : rw(Api::GL, w, h), width(w), height(h) {
        InputSystem& input = rw.world->System<InputSystem>();
        input.screen().width = w;
        input.screen().height = h;
        input.screen().phoneSafeArea = phone;
        rw.renderer().SetScreenSize(w, h);
        rw.world->System<UiSystem>().SetScreenSize({float(w), float(h)});
        rw.renderer().settings().fog.enabled = false;
        rw.renderer().settings().ambientColor = {0.45f, 0.45f, 0.45f, 1};
        SceneObject* sun = rw.world->CreateObject("Sun");
        sun->transform().SetForward(Vec3(-0.3f, -1, 0.4f));
        sun->AddComponent<Light>();

        // A camera in front of the stand, as the menu's hangar camera stands.
        SceneObject* stand = rw.world->CreateObject("HangarStand");
        const Vec3 eye{0, 4.5f, 24};
        Camera* camera = rw.AddCamera(eye, math::LookRotation(Vec3(0, 0.3f, 0) - eye));
        camera->fieldOfView = 40;
        camera->clearFlags = CameraClear::SolidColor;
        camera->backgroundColor = kBackdrop;

        UiCanvas* canvas = content::panel::CreatePanelCanvas(*rw.world, "MenuCanvas", 10);
        SceneObject* screens = content::panel::FullScreen(canvas->object(), "Screens");
        screens->AddComponent<content::SafeAreaPanel>();
        auto* menu = rw.world->CreateObject("CanvasHandler_3D")->AddComponent<game::CanvasHandler_3D>();
        const content::menu::MenuContext context{*rw.world, *screens, kit, *menu, *stand, [] {}};
        screen = content::menu::BuildAircraftScreen(context);
        screen.screen->SetActive(true);
    }

    // A widget's rectangle as pixels of a shot (rows from the top).
    Box BoxOf(const char* path) {
        Transform* found = screen.screen->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        if (!found) return {0, 0, 0, 0};
        const auto corners = found->object().GetComponent<UiRect>()->WorldCorners();
        return {static_cast<int>(corners[0].x), height - 1 - static_cast<int>(corners[1].y),
                static_cast<int>(corners[2].x), height - 1 - static_cast<int>(corners[0].y)};
    }

    // The text reads `expected` and is drawn there as letters: lit pixels, but not a block.
    void ExpectWritten(const Image& shot, const char* path, const std::string& expected) {
        Transform* found = screen.screen->transform().Find(path);
        ASSERT_NE(found, nullptr) << path;
        auto* text = found->object().GetComponent<UiText>();
        ASSERT_NE(text, nullptr) << path;
        EXPECT_EQ(text->text(), expected) << path;
        const Box b = BoxOf(path);
        const int lit = Count(shot, b, Lit);
        EXPECT_GT(lit, 12) << path << " is written";
        EXPECT_LT(lit, (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) / 2) << path << " as letters, not a block";
    }

    // The whole widget lies inside the screen's safe area.
    void ExpectInsideSafeArea(const char* path) {
        const ScreenRect safe = Screen::SafeArea();
        const Box b = BoxOf(path);
        EXPECT_GE(b.x0, static_cast<int>(safe.x) - 1) << path;
        EXPECT_LE(b.x1, static_cast<int>(safe.xMax()) + 1) << path;
        EXPECT_LE(b.y1, height - static_cast<int>(safe.y) + 1) << path;
        EXPECT_GE(b.y0, height - static_cast<int>(safe.yMax()) - 1) << path;
    }

    // Pixels in the middle of the screen, between the statistics and the bottom buttons, that
    // are not the backdrop: the aircraft on the stand.
    int ModelPixels(const Image& shot) const {
        const Box middle{width * 3 / 10, height / 4, width * 7 / 10, height * 7 / 10};
        return Count(shot, middle, [](const Color& c) { return !Backdrop(c); });
    }

    void Click(const char* path) {
        Transform* found = screen.screen->transform().Find(path);
        ASSERT_NE(found, nullptr) << path;
        found->object().GetComponent<UiButton>()->onClick.Invoke();
    }
};

void CheckCarouselAndPaintScreen(HangarView& v, const char* shape) {
    SCOPED_TRACE(shape);
    // The glide onto the stand settles within a second.
    Image shot = v.rw.Frame(60);
    if (std::getenv("SKYFIRE_KEEP_SHOTS")) shot.SavePng(std::string("/tmp/hangar_") + shape + ".png");
    const int middle = (v.width * 2 / 5) * (v.height * 9 / 20);
    EXPECT_GT(v.ModelPixels(shot), middle / 8) << "the aircraft stands in the middle";
    v.ExpectWritten(shot, "Browse/ModelName", content::kAircraftShop[0].name);
    v.ExpectWritten(shot, "Browse/StatisticsCard/SpeedValue", std::to_string(content::kAircraftShop[0].speed) + " Km/h");
    v.ExpectWritten(shot, "Browse/StatisticsCard/LockRangeValue", std::to_string(content::kAircraftShop[0].lockRange) + " Km");
    v.ExpectWritten(shot, "Browse/StatisticsCard/HitPowerCaption", "HIT POWER");
    v.ExpectWritten(shot, "Browse/PreviousButton/Text", "PREVIOUS");
    v.ExpectWritten(shot, "Browse/NextButton/Text", "NEXT");
    v.ExpectWritten(shot, "Browse/SelectButton/Text", "SELECTED");
    v.ExpectWritten(shot, "Browse/PaintButton/Text", "PAINT");
    for (const char* path : {"Browse/BackButton", "Browse/NextButton", "Browse/PreviousButton", "Browse/GoldAmount",
                             "Browse/StatisticsCard"})
        v.ExpectInsideSafeArea(path);
    // The speed bar is filled in gold about as far as the speed goes.
    const Box bar = v.BoxOf("Browse/StatisticsCard/SpeedBar");
    const int gold = Count(shot, bar, [](const Color& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; });
    const float fraction = static_cast<float>(content::kAircraftShop[0].speed) / content::kAircraftSpeedMax;
    EXPECT_NEAR(static_cast<float>(gold) / static_cast<float>((bar.x1 - bar.x0 + 1) * (bar.y1 - bar.y0 + 1)), fraction, 0.15f);

    // A locked aircraft: its lock panel with the price and the buy button instead of select.
    v.Click("Browse/NextButton");
    shot = v.rw.Frame(60);
    v.ExpectWritten(shot, "Browse/ModelName", content::kAircraftShop[1].name);
    v.ExpectWritten(shot, "Browse/LockPanel/PriceText", std::to_string(content::kAircraftShop[1].price));
    v.ExpectWritten(shot, "Browse/LockPanel/BuyButton/Text", "BUY");
    EXPECT_GT(v.ModelPixels(shot), middle / 8) << "the next aircraft glided in";
    v.Click("Browse/LockPanel/BuyButton");
    shot = v.rw.Frame(2);
    v.ExpectWritten(shot, "InsufficientGoldPanel/Card/Title", "NOT ENOUGH GOLD");
    v.Click("InsufficientGoldPanel/Card/OkButton");
    v.Click("Browse/PreviousButton");

    // The paint screen: crimson on the aircraft, the swatches in their colours, save.
    v.Click("Browse/PaintButton");
    v.Click("PaintScreen/Swatch4");
    shot = v.rw.Frame(30);
    if (std::getenv("SKYFIRE_KEEP_SHOTS")) shot.SavePng(std::string("/tmp/hangar_paint_") + shape + ".png");
    v.ExpectWritten(shot, "PaintScreen/Title", "PAINT");
    v.ExpectWritten(shot, "PaintScreen/SaveButton/Text", "SAVE");
    const Box middleBox{v.width * 3 / 10, v.height / 4, v.width * 7 / 10, v.height * 7 / 10};
    EXPECT_GT(Count(shot, middleBox, Crimson), middle / 20) << "the aircraft wears the crimson swatch";
    for (int i = 0; i < content::kPaintCount; ++i) {
        const std::string path = "PaintScreen/Swatch" + std::to_string(i);
        Box b = v.BoxOf(path.c_str());
        b = {b.x0 + 4, b.y0 + 4, b.x1 - 4, b.y1 - 4};
        EXPECT_TRUE(Near(Mean(shot, b.x0, b.y0, b.x1, b.y1), content::kPaintPalette[i], 0.05f)) << path;
        v.ExpectInsideSafeArea(path.c_str());
    }
}

TEST(AircraftScreenRender, TheCarouselAndThePaintScreenReadOnAWideScreen) {
    HangarView v(640, 360, false);
    CheckCarouselAndPaintScreen(v, "wide");
}

TEST(AircraftScreenRender, TheCarouselAndThePaintScreenFitAPhone) {
    HangarView v(640, 300, true);
    CheckCarouselAndPaintScreen(v, "phone");
}

}  // namespace
}  // namespace sf::test

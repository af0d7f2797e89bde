// The settings screen as a player sees it on a 1280 x 720 screen and on a phone (drawn at half
// those sizes): every label, state and value readable where it stands, inside the safe area,
// and the chosen options filled while the others are outlines.
#include <gtest/gtest.h>

#include <string>

#include "content/art/SpriteKit.h"
#include "content/menu/MenuPanels.h"
#include "content/ui/PanelStyle.h"
#include "content/world/SafeAreaPanel.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/settings/GameSettings.h"
#include "render/RenderTestSupport.h"
#include "support/ScopedPreferenceStore.h"

namespace sf {
namespace {

using test::Box;
using test::Count;
using test::Mean;

const Color kBackdrop{0.35f, 0.6f, 0.95f, 1};
bool Lit(const Color& c) { return (c.r + c.g + c.b) / 3 > 0.55f; }

struct SettingsScene {
    test::ScopedPreferenceStore store;
    test::RenderWorld rw;
    content::SpriteKit kit = content::SpriteKit::Build();
    SceneObject* screen = nullptr;
    int width, height;

    SettingsScene(int w, int h, bool phone) : rw(test::Api::GL, w, h), width(w), height(h) {
        InputSystem& input = rw.world->System<InputSystem>();
        input.screen().width = w;
        input.screen().height = h;
        input.screen().phoneSafeArea = phone;
        input.SetPlatform(phone ? PlatformKind::Android : PlatformKind::Desktop);
        rw.renderer().SetScreenSize(w, h);
        rw.world->System<UiSystem>().SetScreenSize({float(w), float(h)});

        UiCanvas* backdrop = ui::CreateCanvas(*rw.world, "Backdrop");
        backdrop->SetSortingOrder(-1);
        ui::CreateImage(backdrop->object(), "sky", {10, 10}, kBackdrop)->GetComponent<UiRect>()->Stretch();

        UiCanvas* canvas = content::panel::CreatePanelCanvas(*rw.world, "MenuCanvas", 10);
        SceneObject* safe = content::panel::FullScreen(canvas->object(), "SafeArea");
        safe->AddComponent<content::SafeAreaPanel>();
        auto* menu = rw.world->CreateObject("CanvasHandler_3D")->AddComponent<game::CanvasHandler_3D>();
        SceneObject* hangar = rw.world->CreateObject("Hangar");
        content::menu::MenuContext context{*rw.world, *safe, kit, *menu, *hangar, [] {}};
        screen = content::menu::BuildSettingsPanel(context);
    }
    // Shown as the menu shows it, after the test has set what is stored.
    Image Show(int frames) {
        screen->SetActive(true);
        return rw.Frame(frames);
    }

    UiText* Text(std::string_view name) {
        Transform* t = FindIn(screen->transform(), name);
        return t ? t->object().GetComponent<UiText>() : nullptr;
    }
    UiRect* Rect(std::string_view name) {
        Transform* t = FindIn(screen->transform(), name);
        return t ? t->object().GetComponent<UiRect>() : nullptr;
    }
    static Transform* FindIn(Transform& t, std::string_view name) {
        if (t.object().name() == name) return &t;
        for (Transform* child : t.children())
            if (Transform* found = FindIn(*child, name)) return found;
        return nullptr;
    }
    // An element's rectangle as pixels of the captured picture (rows from the top).
    Box PixelBox(const UiRect& rect) const {
        const auto corners = rect.WorldCorners();  // screen pixels, origin bottom-left
        return {static_cast<int>(corners[0].x), height - 1 - static_cast<int>(corners[1].y),
                static_cast<int>(corners[2].x), height - 1 - static_cast<int>(corners[0].y)};
    }
};

// The text reads `expected`, lies inside the safe area, and its rectangle holds letters:
// enough lit pixels to be written, too few to be a block.
void ExpectReadable(SettingsScene& s, const Image& frame, const char* name, const std::string& expected) {
    UiText* text = s.Text(name);
    ASSERT_NE(text, nullptr) << name;
    EXPECT_EQ(text->text(), expected) << name;
    EXPECT_GE(text->settings().fontSize, 26) << name;
    const Box box = s.PixelBox(*text->uiRect());
    const ScreenRect safe = Screen::SafeArea();
    EXPECT_GE(box.x0, static_cast<int>(safe.x) - 1) << name << " inside the safe area";
    EXPECT_LE(box.x1, static_cast<int>(safe.xMax()) + 1) << name << " inside the safe area";
    EXPECT_GE(box.y0, 0) << name;
    EXPECT_LT(box.y1, s.height - static_cast<int>(safe.y) + 1) << name;
    const int lit = Count(frame, box, Lit);
    EXPECT_GT(lit, 12 * static_cast<int>(expected.size())) << name << ": written";
    EXPECT_LT(lit, (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1) / 2) << name << ": as letters, not a block";
}

// How much of a choice button is the accent blue: most of it when filled, its rim only when not.
float BlueShare(SettingsScene& s, const Image& frame, const char* name) {
    UiRect* rect = s.Rect(name);
    if (!rect) return -1;
    const Box b = s.PixelBox(*rect);
    const int blue = Count(frame, b, [](const Color& c) { return c.b > 0.6f && c.r < 0.4f && c.g > 0.35f; });
    return static_cast<float>(blue) / static_cast<float>((b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1));
}

void ExpectScreenReadable(SettingsScene& s, const Image& frame) {
    ExpectReadable(s, frame, "Title", "SETTINGS");
    ExpectReadable(s, frame, "SoundLabel", "BACKGROUND SOUND");
    ExpectReadable(s, frame, "SoundState", "ON");
    ExpectReadable(s, frame, "InvertPitchLabel", "INVERT PITCH");
    ExpectReadable(s, frame, "InvertPitchState", "OFF");
    ExpectReadable(s, frame, "FrameCapLabel", "FRAME CAP");
    ExpectReadable(s, frame, "ControlModeLabel", "CONTROL MODE");
    ExpectReadable(s, frame, "JoystickLayout", "Right stick steers");
    ExpectReadable(s, frame, "GraphicsLabel", "GRAPHICS");
    ExpectReadable(s, frame, "MusicLabel", "MUSIC");
    ExpectReadable(s, frame, "MusicValue", "100%");
    ExpectReadable(s, frame, "EffectsValue", "40%");
    ExpectReadable(s, frame, "SensitivityLabel", "SENSITIVITY");
    ExpectReadable(s, frame, "SensitivityValue", "1.0x");
    ExpectReadable(s, frame, "HudScaleLabel", "HUD SIZE");
    ExpectReadable(s, frame, "HudScaleValue", "100%");
    EXPECT_FALSE(s.Text("TouchPadLayout")->object().activeInHierarchy()) << "one layout line at a time";

    // The buttons are thumb-sized and carry their words.
    for (const char* button : {"BackButton", "ControlsButton", "JoystickButton", "TouchPadButton", "LowButton",
                               "MediumButton", "HighButton", "Cap30Button", "Cap60Button", "NoCapButton"}) {
        UiRect* rect = s.Rect(button);
        ASSERT_NE(rect, nullptr) << button;
        const Box b = s.PixelBox(*rect);
        EXPECT_GE((b.y1 - b.y0 + 1) * 720, 86 * s.height) << button << " is at least 88 units high";
        EXPECT_GT(Count(frame, b, Lit), 60) << button << " has its label";
    }
}

TEST(SettingsRender, TheScreenReadsOnA1280By720ScreenWithTheChosenOptionsFilled) {
    SettingsScene s(640, 360, false);
    game::GameSettings::effectsVolume(0.4f);
    game::GameSettings::frameCap(30);
    const Image frame = s.Show(3);
    ExpectScreenReadable(s, frame);
    // Nothing stored: the joystick and the desktop's high preset; the stored 30 fps cap.
    for (const auto& [chosen, other] : {std::pair{"JoystickButton", "TouchPadButton"}, std::pair{"HighButton", "LowButton"},
                                        std::pair{"Cap30Button", "NoCapButton"}}) {
        EXPECT_GT(BlueShare(s, frame, chosen), 0.5f) << chosen << " filled";
        EXPECT_LT(BlueShare(s, frame, other), 0.3f) << other << " an outline";
    }
    // The card stands on the dimmed backdrop, which still shows round it.
    const Color around = Mean(frame, 2, 2, 12, 12);
    EXPECT_GT(around.b, 0.25f);
    EXPECT_LT(around.b, 0.7f);
}

TEST(SettingsRender, TheScreenFitsAndReadsOnAPhoneWhereTheLowPresetIsChosen) {
    SettingsScene s(640, 300, true);
    game::GameSettings::effectsVolume(0.4f);
    const Image frame = s.Show(3);
    ExpectScreenReadable(s, frame);
    EXPECT_GT(BlueShare(s, frame, "LowButton"), 0.5f) << "a phone starts on low";
    EXPECT_LT(BlueShare(s, frame, "HighButton"), 0.3f);
    // A tap on TOUCH PAD shows the pad's layout line instead.
    s.Rect("TouchPadButton")->object().GetComponent<UiButton>()->onClick.Invoke();
    const Image after = s.rw.Frame(2);
    ExpectReadable(s, after, "TouchPadLayout", "Right pad steers");
    EXPECT_GT(BlueShare(s, after, "TouchPadButton"), 0.5f);
    EXPECT_LT(BlueShare(s, after, "JoystickButton"), 0.3f);
}

}  // namespace
}  // namespace sf

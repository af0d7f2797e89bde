// The main menu as a player sees it, drawn at 640x360 and at a phone's 640x300 with its safe
// area: the hangar behind the main screen with the gold and the buttons, the world choice
// with the desert behind its lock, and the mountain levels with the first one open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>
#include <string>

#include "content/Scenes.h"
#include "content/menu/MenuScene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Platform.h"
#include "engine/input/Screen.h"
#include "engine/platform/Culture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/progress/StorageManager.h"
#include "render/RenderTestSupport.h"
#include "support/ScopedPreferenceStore.h"

namespace sf::test {
namespace {

sf::SceneObject* Descendant(sf::SceneObject& root, std::string_view name) {
    for (sf::Transform* child : root.transform().children()) {
        if (child->object().name() == name) return &child->object();
        if (sf::SceneObject* found = Descendant(child->object(), name)) return found;
    }
    return nullptr;
}

bool Lit(const Color& c) { return (c.r + c.g + c.b) / 3 > 0.55f; }

struct MenuView {
    ScopedPreferenceStore prefs;
    RenderWorld rw;
    int width, height;

    MenuView(int w, int h, bool phone) : rw(Api::GL, w, h), width(w), height(h) {
        InputSystem& input = rw.world->System<InputSystem>();
        input.screen().width = w;
        input.screen().height = h;
        input.screen().phoneSafeArea = phone;
        input.SetPlatform(phone ? PlatformKind::Android : PlatformKind::Desktop);
        rw.renderer().SetScreenSize(w, h);
        rw.world->System<UiSystem>().SetScreenSize({float(w), float(h)});
        Culture::SetCurrent(*Culture::Find("en-US"));
        game::StorageManager::totalAmount(12500);
        content::RegisterScenes(*rw.world);
        EXPECT_TRUE(rw.world->LoadSceneNow(content::menu::kSceneName));
    }

    // By name anywhere in the menu, or "Screen/Name" for one on that screen.
    SceneObject& Named(std::string_view name) {
        SceneObject* found = rw.world->Find("MenuCanvas");
        std::string_view rest = name;
        while (found && !rest.empty()) {
            const std::size_t slash = rest.find('/');
            found = Descendant(*found, rest.substr(0, slash));
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        }
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : *rw.world->CreateObject("missing");
    }
    // The element's rectangle in pixels, rows from the top as the picture reads.
    Box BoxOf(SceneObject& object) {
        const auto corners = object.GetComponent<UiRect>()->WorldCorners();
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const Vec3& c : corners) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        return {static_cast<int>(x0), height - static_cast<int>(y1), static_cast<int>(x1), height - static_cast<int>(y0)};
    }
    void Press(std::string_view name) {
        auto* button = Named(name).GetComponent<UiButton>();
        ASSERT_NE(button, nullptr) << name;
        button->onClick.Invoke();
    }
    // The text reads `expected`, and where it stands the picture holds letters: lit pixels,
    // but far from a filled block.
    void ExpectReads(const Image& frame, std::string_view name, const std::string& expected, int minimumLit = 20) {
        SceneObject& object = Named(name);
        auto* text = object.GetComponent<UiText>();
        ASSERT_NE(text, nullptr) << name;
        EXPECT_EQ(text->text(), expected) << name;
        EXPECT_TRUE(object.activeInHierarchy()) << name;
        // The lines of text sit in the middle of their box: the whole box is searched.
        const Box box = BoxOf(object);
        const int lit = Count(frame, box, Lit);
        const int area = (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
        EXPECT_GT(lit, minimumLit) << name << " \"" << expected << "\" is drawn";
        EXPECT_LT(lit, area / 2) << name << " as letters";
    }
    void ExpectInside(SceneObject& object, const ScreenRect& safe) {
        const Box box = BoxOf(object);
        EXPECT_GE(box.x0, static_cast<int>(safe.x) - 1) << object.name() << " clear of the left edge";
        EXPECT_LE(box.x1, static_cast<int>(safe.xMax()) + 1) << object.name() << " clear of the right edge";
        EXPECT_LE(box.y1, height - static_cast<int>(safe.y) + 1) << object.name() << " clear of the bottom";
        EXPECT_GE(box.y0, 0) << object.name();
    }
};

struct Shape {
    int width, height;
    bool phone;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height << (s.phone ? " phone" : ""); }

class MenuRender : public ::testing::TestWithParam<Shape> {};

TEST_P(MenuRender, TheMainScreenWorldsAndLevelsReadAsTheyShould) {
    const Shape shape = GetParam();
    MenuView view(shape.width, shape.height, shape.phone);
    Image frame = view.rw.Frame(3);
    const ScreenRect safe = shape.phone ? Screen::PhoneSafeArea(shape.width, shape.height)
                                        : ScreenRect{0, 0, float(shape.width), float(shape.height)};

    // The main screen over the hangar.
    view.ExpectReads(frame, "gold_Val_Txt", "12,500");
    view.ExpectReads(frame, "GameTitle", "SKYFIRE");
    const std::pair<const char*, const char*> buttons[] = {
        {"PlayButton", "PLAY"},         {"AircraftButton", "AIRCRAFT"}, {"WeaponsButton", "WEAPONS"},
        {"WheelButton", "WHEEL"},       {"SettingsButton", "SETTINGS"}, {"removeAdObj", "REMOVE ADS"}};
    for (const auto& [button, label] : buttons) {
        SceneObject& text = view.Named(button).GetComponentInChildren<UiText>()->object();
        EXPECT_EQ(text.GetComponent<UiText>()->text(), label);
        const Box box = view.BoxOf(text);
        EXPECT_GT(Count(frame, box, Lit), 20) << label << " is written on its button";
        EXPECT_LT(Count(frame, box, Lit), (box.x1 - box.x0) * (box.y1 - box.y0) / 2) << label;
        view.ExpectInside(view.Named(button), safe);
    }
    view.ExpectInside(view.Named("GoldDisplay"), safe);
    // The hangar fills the screen behind the buttons: between the button column and PLAY, the
    // picture is no flat clear colour but floor, walls and the aircraft on its stand.
    const Box middle{shape.width * 2 / 5, shape.height / 4, shape.width * 4 / 5, shape.height * 3 / 4};
    const Color mean = Mean(frame, middle.x0, middle.y0, middle.x1, middle.y1);
    const int differing = Count(frame, middle, [&](const Color& c) {
        return std::fabs(c.r - mean.r) + std::fabs(c.g - mean.g) + std::fabs(c.b - mean.b) > 0.12f;
    });
    EXPECT_GT(differing, (middle.x1 - middle.x0) * (middle.y1 - middle.y0) / 20) << "the hangar and the aircraft";

    // PLAY: the two worlds, the desert behind its lock.
    view.Press("PlayButton");
    frame = view.rw.Frame(2);
    EXPECT_FALSE(view.Named("MainScreen").activeInHierarchy());
    view.ExpectReads(frame, "WorldSelectionScreen/Title", "CHOOSE YOUR WORLD");
    view.ExpectReads(frame, "LockText", "WIN MOUNTAIN LEVEL 5");
    view.ExpectReads(frame, "MountainLevelsText", "10 MISSIONS");
    for (const auto& [button, label] : {std::pair{"MountainWorldButton", "MOUNTAIN"}, std::pair{"DesertWorldButton", "DESERT"}}) {
        SceneObject& text = *Descendant(view.Named(button), "Text");
        EXPECT_EQ(text.GetComponent<UiText>()->text(), label);
        EXPECT_GT(Count(frame, view.BoxOf(text), Lit), 20) << label;
        view.ExpectInside(view.Named(button), safe);
    }
    EXPECT_GT(Count(frame, view.BoxOf(view.Named("worldLock_Img")),
                    [](const Color& c) { return c.r > 0.6f && c.g > 0.45f && c.b < 0.35f; }),
              30)
        << "the gold padlock over the desert";

    // MOUNTAIN: ten levels, the first one open and numbered, the others padlocked.
    view.Press("MountainWorldButton");
    frame = view.rw.Frame(2);
    view.ExpectReads(frame, "MountainLevels/Title", "MOUNTAIN MISSIONS");
    view.ExpectReads(frame, "playedLevelNoTxt", "1/10");
    SceneObject& first = view.Named("MountainLevels").transform().Find("LevelButton1")->object();
    SceneObject& second = view.Named("MountainLevels").transform().Find("LevelButton2")->object();
    const Box one = view.BoxOf(first);
    const Box two = view.BoxOf(second);
    EXPECT_GT(Count(frame, one, Lit), 30) << "the number 1";
    const auto gold = [](const Color& c) { return c.r > 0.6f && c.g > 0.45f && c.b < 0.35f; };
    EXPECT_LT(Count(frame, one, gold), 5) << "no padlock on level 1";
    EXPECT_GT(Count(frame, two, gold), 30) << "a padlock on level 2";
    SceneObject& tenth = view.Named("MountainLevels").transform().Find("LevelButton10")->object();
    view.ExpectInside(tenth, safe);
    view.ExpectInside(first, safe);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuRender, ::testing::Values(Shape{640, 360, false}, Shape{640, 300, true}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return info.param.phone ? std::string("Phone") : std::string("Desktop");
                         });

}  // namespace
}  // namespace sf::test

// The controls screen as a player reads it, at 1280 x 720 (drawn at half that size) and in a
// phone's shape: every action with its key and pad button, RESET, the tilt row; a key two
// actions share turns both red and the message says which one the game uses.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/art/SpriteKit.h"
#include "content/menu/MenuPanels.h"
#include "content/ui/PanelStyle.h"
#include "content/world/SafeAreaPanel.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/controls/ControlBindings.h"
#include "game/controls/ControlsScreen.h"
#include "game/menu/CanvasHandler_3D.h"
#include "render/RenderTestSupport.h"
#include "support/ScopedPreferenceStore.h"

namespace sf {
namespace {

using test::Box;
using test::Count;

// The three tests cannot overlap: white needs blue above 0.7 where the others need it below 0.45,
// and gold needs green above 0.55 where red needs it below 0.5. A count in one colour therefore
// never takes in letters drawn in another.
bool Gold(const Color& c) { return c.r > 0.75f && c.g > 0.55f && c.b < 0.45f; }
bool Red(const Color& c) { return c.r > 0.75f && c.g < 0.5f && c.b < 0.45f; }
bool White(const Color& c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; }

// Member order matters: the store is constructed before the world and destroyed after it, so it is
// there for as long as the world and the screen built in it.
struct ControlsScene {
    test::ScopedPreferenceStore store;
    test::RenderWorld rw;
    content::SpriteKit kit = content::SpriteKit::Build();
    SceneObject* screen = nullptr;

    ControlsScene(int width, int height, bool phone) : rw(test::Api::GL, width, height) {
        // The world's screen as big as the frame drawn, so that rectangles read in its pixels.
        Screen::SetSize(width, height);
        // Set on each construction, true or false, and before the SafeAreaPanel and the controls
        // panel are built.
        Screen::UsePhoneSafeArea(phone);
        World& w = *rw.world;
        UiCanvas* canvas = content::panel::CreatePanelCanvas(w, "Menu", 0);
        SceneObject* screens = content::panel::FullScreen(canvas->object(), "Screens");
        screens->AddComponent<content::SafeAreaPanel>();
        auto* menu = w.CreateObject("CanvasHandler_3D")->AddComponent<game::CanvasHandler_3D>();
        SceneObject* hangar = w.CreateObject("Hangar");
        const content::menu::MenuContext context{w, *screens, kit, *menu, *hangar, [] {}};
        screen = content::menu::BuildControlsPanel(context);
        screen->SetActive(true);
    }
    // Bindings and the phone's safe area are reached through static calls, so they are put back
    // here for the next scene. The body runs before the members are destroyed, while the store and
    // the world still exist.
    ~ControlsScene() {
        game::ControlBindings::ResetToDefaults();
        Screen::UsePhoneSafeArea(false);
    }

    // Null means either that nothing lies at the path below the screen or that the object there
    // has no UiText.
    UiText* Find(const std::string& path) const {
        Transform* t = screen->transform().Find(path);
        return t ? t->object().GetComponent<UiText>() : nullptr;
    }
    // The text's rectangle on the captured frame (rows from the top).
    static Box BoxOf(const Image& frame, const UiText& text) {
        // World corners count y upwards and image rows count downwards, so the highest y gives the
        // first row. In a frame 360 high, a text from y 300 to 320 covers rows 39 to 59. Taking
        // the minimum and maximum of all corners makes their order irrelevant.
        const auto c = text.uiRect()->WorldCorners();
        Vec2 lo(c[0]), hi(c[0]);
        for (const Vec3& p : c) {
            lo = glm::min(lo, Vec2(p));
            hi = glm::max(hi, Vec2(p));
        }
        return {static_cast<int>(lo.x), frame.height - 1 - static_cast<int>(hi.y), static_cast<int>(hi.x),
                frame.height - 1 - static_cast<int>(lo.y)};
    }
    // The text reads `expected` and stands on the frame in letters of `colour`: lit pixels,
    // not a filled block, inside the frame.
    void ExpectReads(const Image& frame, const std::string& path, const std::string& expected,
                     const std::function<bool(const Color&)>& colour, int least = 12) const {
        const UiText* text = Find(path);
        // A fatal failure leaves only this method: the test is marked failed, and the caller still
        // goes on to check its other texts.
        ASSERT_NE(text, nullptr) << path;
        EXPECT_EQ(text->text(), expected) << path;
        const Box b = BoxOf(frame, *text);
        EXPECT_GE(b.x0, 0) << path << " fits the screen";
        EXPECT_LT(b.x1, frame.width) << path << " fits the screen";
        EXPECT_GE(b.y0, 0) << path << " fits the screen";
        EXPECT_LT(b.y1, frame.height) << path << " fits the screen";
        // The string was compared above; this checks the drawing itself. The box includes both its
        // edges, so a text 40 by 10 pixels has 400 of them and must light at least `least` but
        // fewer than 200. Text in the wrong colour fails the lower bound, a filled rectangle the
        // upper one.
        const int lit = Count(frame, b, colour);
        EXPECT_GE(lit, least) << path << " '" << expected << "' is written";
        EXPECT_LT(lit, (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) / 2) << path << ": letters, not a block";
    }
};

void ExpectEveryActionReadable(const ControlsScene& s, const Image& frame) {
    s.ExpectReads(frame, "Card/Title", "CONTROLS", White, 40);
    s.ExpectReads(frame, "Card/Message", "PRESS AN ACTION, THEN ITS NEW KEY OR PAD BUTTON", White, 60);
    // Expected keys come from the defaults, not the active bindings, so this check holds only
    // while nothing has been rebound.
    const game::ControlBindings defaults = game::ControlBindings::Defaults();
    for (game::ControlAction action : game::AllControlActions()) {
        const std::string cell = "Card/Action_" + std::string(game::ControlActionName(action));
        s.ExpectReads(frame, cell + "/Name", std::string(game::ControlActionLabel(action)), White);
        // The minimum drops to 4 because a key's text may be a single letter, such as W for
        // thrust.
        s.ExpectReads(frame, cell + "/Key", game::ControlsScreen::KeyText(static_cast<int>(defaults.key(action))), Gold, 4);
        s.ExpectReads(frame, cell + "/Pad", game::ControlsScreen::PadText(static_cast<int>(defaults.pad(action))), Gold, 4);
    }
    s.ExpectReads(frame, "Card/ResetButton/Text", "RESET", White);
    s.ExpectReads(frame, "Card/TiltButton/Text", "TILT: OFF", White);
    s.ExpectReads(frame, "Card/CalibrateButton/Text", "CALIBRATE", White);
    s.ExpectReads(frame, "Card/TiltReadout", "NO TILT SENSOR", White);
    s.ExpectReads(frame, "Card/BackButton/Text", "BACK", White);
}

TEST(ControlsRender, EveryActionShowsItsKeyAndPadButtonAndASharedKeyTurnsBothRed) {
    ControlsScene s(640, 360, false);
    Image frame = s.rw.Frame(3);
    ExpectEveryActionReadable(s, frame);
    EXPECT_EQ(s.Find("Card/Action_thrust/Key")->text(), "W");
    EXPECT_EQ(s.Find("Card/Action_gun/Key")->text(), "L CTRL");

    // The gun's cell pressed, then W: the gun takes thrust's key.
    auto* controls = s.screen->GetComponentInChildren<game::ControlsScreen>();
    ASSERT_NE(controls, nullptr);
    // The click's listeners are invoked directly, with no pointer event. The button sits on the
    // cell itself, the parent of the Key text.
    s.screen->transform().Find("Card/Action_gun")->object().GetComponent<UiButton>()->onClick.Invoke();
    frame = s.rw.Frame(1);
    s.ExpectReads(frame, "Card/Action_gun/Key", "PRESS...", Gold, 4);
    // Posted before the frames are drawn, so that the waiting screen takes the press while they
    // run.
    s.rw.world->System<InputSystem>().Post(InputEvent::KeyChange(KeyCode::W, true));
    frame = s.rw.Frame(2);
    EXPECT_FALSE(controls->waiting());
    s.ExpectReads(frame, "Card/Action_gun/Key", "W", Red, 4);
    s.ExpectReads(frame, "Card/Action_thrust/Key", "W", Red, 4);
    // Brake shares its key with nothing and must stay gold, so the red marks only the two in
    // conflict.
    s.ExpectReads(frame, "Card/Action_brake/Key", "S", Gold, 4);
    s.ExpectReads(frame, "Card/Message", "W IS ON MACHINE GUN AND THRUST: MACHINE GUN USES IT", Red, 60);
    // The message's claim is checked against the bindings themselves: the gun really holds W.
    EXPECT_EQ(game::ControlBindings::Active().ActiveKey(game::ControlAction::MachineGun), KeyCode::W);

    s.screen->transform().Find("Card/ResetButton")->object().GetComponent<UiButton>()->onClick.Invoke();
    frame = s.rw.Frame(1);
    // Gold rejects red letters, so RESET has to clear the conflict colour as well as restore the
    // text.
    s.ExpectReads(frame, "Card/Action_gun/Key", "L CTRL", Gold, 4);
    s.ExpectReads(frame, "Card/Action_thrust/Key", "W", Gold, 4);
}

TEST(ControlsRender, ThePhoneShapedScreenFitsEveryActionAndTheTiltRowInsideItsSafeArea) {
    ControlsScene s(640, 300, true);
    Image frame = s.rw.Frame(3);
    ExpectEveryActionReadable(s, frame);
    const ScreenRect safe = Screen::PhoneSafeArea(640, 300);
    const UiText* back = s.Find("Card/BackButton/Text");
    const Box b = ControlsScene::BoxOf(frame, *back);
    EXPECT_LE(b.x1, static_cast<int>(safe.xMax())) << "BACK clears the rounded corner";
    // The safe area's y is measured from the bottom, hence the flip: with a y of 10 in this frame
    // of 300 rows, the last row allowed would be 289.
    EXPECT_LE(b.y1, frame.height - 1 - static_cast<int>(safe.y)) << "and the gesture bar";

    // Switching tilt on is stored as the tilt scheme and said on the button.
    s.screen->transform().Find("Card/TiltButton")->object().GetComponent<UiButton>()->onClick.Invoke();
    frame = s.rw.Frame(1);
    s.ExpectReads(frame, "Card/TiltButton/Text", "TILT: ON", White);
    // Read from the scene's own store, which shows that the button saved the choice and did not
    // merely change its label.
    EXPECT_EQ(s.store.Store().GetInt("control_mode"), 2);
    UiButton* calibrate = s.screen->transform().Find("Card/CalibrateButton")->object().GetComponent<UiButton>();
    // No accelerometer reading has been posted yet, so calibrating must be refused, with the
    // message in red.
    calibrate->onClick.Invoke();
    frame = s.rw.Frame(1);
    s.ExpectReads(frame, "Card/Message", "NO TILT SENSOR ON THIS DEVICE", Red, 60);

    // With a sensor: the hold of the moment becomes level, and leaning the phone right moves
    // the indicator's dot right of its frame's centre.
    InputSystem& input = s.rw.world->System<InputSystem>();
    input.Post(InputEvent::AccelerometerReading({8.5f, 0, 4.9f}));  // 60 degrees up from flat
    // The frames between the post and the click let the reading arrive before it is taken as
    // level.
    frame = s.rw.Frame(2);
    calibrate->onClick.Invoke();
    frame = s.rw.Frame(1);
    s.ExpectReads(frame, "Card/Message", "CALIBRATED: THE PHONE AS YOU HOLD IT NOW FLIES LEVEL", White, 60);
    s.ExpectReads(frame, "Card/TiltReadout", "LEVEL", White);
    // Turning gravity by 20 degrees leaves 0.94 of it in the old direction and puts 9.81 * 0.34,
    // about 3.35, on y. Scaling x and z alike keeps their ratio, so the pitch stays at 0 and only
    // the roll changes.
    input.Post(InputEvent::AccelerometerReading({8.5f * 0.94f, 3.35f, 4.9f * 0.94f}));  // right edge 20 degrees down
    frame = s.rw.Frame(2);
    s.ExpectReads(frame, "Card/TiltReadout", "PITCH +0 ROLL +77", White);
    // Corners 0 and 2 are diagonally opposite, so their average is the centre.
    auto centre = [](const UiRect& r) {
        const auto c = r.WorldCorners();
        return (Vec2(c[0]) + Vec2(c[2])) * 0.5f;
    };
    const Vec2 dot = centre(*s.screen->transform().Find("Card/TiltIndicator/TiltDot")->object().GetComponent<UiRect>());
    const Vec2 middle = centre(*s.screen->transform().Find("Card/TiltIndicator")->object().GetComponent<UiRect>());
    EXPECT_GT(dot.x - middle.x, 5) << "the dot leans right";
    EXPECT_NEAR(dot.y, middle.y, 1) << "and stays level";
    // The rectangles only prove where the dot was placed. Its centre is turned into an image row,
    // and of the 49 pixels around it more than 5 must be gold, so it has to be drawn there too.
    const int x = static_cast<int>(dot.x), y = frame.height - 1 - static_cast<int>(dot.y);
    EXPECT_GT(Count(frame, {x - 3, y - 3, x + 3, y + 3}, Gold), 5) << "the gold dot is drawn there";
}

}  // namespace
}  // namespace sf

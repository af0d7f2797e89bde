/*
 * Presses simulated fingers on an on-screen control panel and checks which values and events the
 * aircraft's mobile input source produces. Touches go to sticks, pad and buttons; while active,
 * the source turns stick or pad vectors into speed, yaw, pitch and roll each frame, and button
 * presses come out as events. Cockpit builds and wires all of this and writes each event as one
 * letter in a journal, so a test can compare order and count as a string. Stick values need a
 * frame after the touch before they can be read, whereas the press events arrive during the touch
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "game/fighter/FighterMobileInputSystem.h"
#include "tests/game/fighter/TouchControlsWorld.h"

namespace game {
namespace {

using sf::Vec2;
using test::TouchControlsWorld;

// The aircraft's touch panel on an 800 x 600 screen: the left stick centred at pixel
// (150, 150), the right stick at (650, 150), the right pad's buttons around (650, 450) and six
// buttons in a row along the top. Sticks are 100 x 100, so 50 pixels is a full push.
struct Cockpit : TouchControlsWorld {
    static constexpr Vec2 kLeftStick{150, 150}, kRightStick{650, 150}, kRightPad{650, 450};
    // Buttons are 40 pixels wide and 100 apart, from x = 100 to x = 600, so a finger on one cannot
    // also be on its neighbour.
    static Vec2 ButtonAt(int i) { return {100 + 100.0f * i, 560}; }
    static Vec2 PadButtonAt(Vec2 offset) { return kRightPad + offset; }

    Cockpit() {
        sf::UiImage* panelImage = Image(root(), "mobileInputPanel", kScreen);
        // The panel covers the whole screen, so its picture is kept out of touch routing and only
        // the controls on it receive fingers.
        panelImage->raycastTarget = false;
        panel = &panelImage->object();
        leftStick = MakeStick("leftStick", kLeftStick);
        rightStick = MakeStick("rightStick", kRightStick);

        rightPad = panel->AddComponent<D_Pad>();
        rightPad->upButton = MakeButton("padUp", PadButtonAt({0, 60}));
        rightPad->downButton = MakeButton("padDown", PadButtonAt({0, -60}));
        rightPad->leftButton = MakeButton("padLeft", PadButtonAt({-60, 0}));
        rightPad->rightButton = MakeButton("padRight", PadButtonAt({60, 0}));
        // Pad directions build up and fall back over time at these rates, unlike a stick, which
        // follows the finger directly.
        rightPad->sensitive = 5;
        rightPad->gravity = 5;
        for (int i = 0; i < 6; ++i) buttons[i] = MakeButton(kButtonNames[i], ButtonAt(i));

        sf::SceneObject* missileReadOutObject = sf::ui::CreateElement(root(), "missileReadOut", {20, 20});
        missileReadOut = missileReadOutObject->GetComponent<sf::UiRect>();
        sf::SceneObject* gunReadOutObject = sf::ui::CreateElement(root(), "gunReadOut", {20, 20});
        gunReadOut = gunReadOutObject->GetComponent<sf::UiRect>();

        aircraft = world().CreateObject("aircraft");
        // The source is added first and wired afterwards, so every reference and subscriber must
        // be set before the single frame that ends this constructor.
        source = aircraft->AddComponent<FighterMobileInputSystem>();
        source->mobileInputPanel = panelImage->uiRect();
        source->joystick_Left_Controll = leftStick;
        source->joystick_Right_Controller = rightStick;
        source->D_Pad_Right = rightPad;
        source->MachineGunButton = buttons[0];
        source->MissileButton = buttons[1];
        source->ChangeTargetButton = buttons[2];
        source->ChangeMissileTypeButton = buttons[3];
        source->ChangeViewButton = buttons[4];
        source->ChangeMapButton = buttons[5];
        source->machineGunStateUISettings = gunReadOut;
        source->missileStateUISettings = missileReadOut;

        // The gun reports a state and not a press, so each event adds a character: F while firing,
        // a dot while not. The other events add one letter per occurrence.
        source->MachineGunEvent.Subscribe([&](bool fire) { journal += fire ? 'F' : '.'; });
        source->LaunchMissileEvent.Subscribe([&] { journal += 'M'; });
        source->ChangeTargetEvent.Subscribe([&] { journal += 'T'; });
        source->ChangeMissileTypeEvent.Subscribe([&] { journal += 'Y'; });
        source->ChangeCameraViewEvent.Subscribe([&] { journal += 'V'; });
        source->ChangeMapEvent.Subscribe([&] { journal += 'R'; });
        Frames(1);
    }

    // Positions are given in screen pixels but the image is placed relative to the screen centre.
    // On an 800 x 600 screen a stick at (150, 150) is therefore placed at (-250, -150).
    VirtualJoyStick* MakeStick(const char* name, Vec2 at) {
        sf::UiImage* base = Image(*panel, name, {100, 100}, at - kCentre);
        return AddControl<VirtualJoyStick>(base->object(), [&](VirtualJoyStick& s) { s.backgroundImage = base; });
    }
    VirtualButton* MakeButton(const char* name, Vec2 at) {
        sf::UiImage* picture = Image(*panel, name, {40, 40}, at - kCentre);
        return AddControl<VirtualButton>(picture->object(), [&](VirtualButton& b) { b.BGImage = picture; });
    }
    void Tap(int button) {
        // Finger 9 is used so that a tap does not clash with the low-numbered fingers a test may
        // be holding. No frame runs between down and up.
        Down(9, ButtonAt(button));
        Up(9, ButtonAt(button));
    }
    // The four values in the order speed, yaw, pitch, roll.
    std::vector<float> values() const {
        return {source->SpeedControlInput, source->YawInput, source->PitchInput, source->RollInput};
    }

    static constexpr const char* kButtonNames[6] = {"gun", "missile", "target", "missileType", "view", "map"};

    // These pointers have no initial value; the constructor fills each of them, so nothing may
    // read them before it has done so.
    sf::SceneObject* panel;
    VirtualJoyStick* leftStick;
    VirtualJoyStick* rightStick;
    D_Pad* rightPad;
    VirtualButton* buttons[6];
    sf::UiRect* gunReadOut;
    sf::UiRect* missileReadOut;
    sf::SceneObject* aircraft;
    FighterMobileInputSystem* source;
    std::string journal;
};

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
    // The size check is fatal so that the loop cannot read past the shorter list. It ends only
    // this helper, and fatal checks require a function returning void.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " value " << i;
}

TEST(FighterMobileInput, SticksBecomeTheFourControlValues) {
    struct Case {
        const char* what;
        Vec2 left, right;             // finger offsets from the sticks' centres
        // Each value is the finger offset divided by 50, with the right stick's x negated for
        // roll. In the last case the left (-30, 40) gives yaw -0.6 and speed 0.8, and the right
        // (30, -40) gives pitch -0.8 and roll -0.6. Both offsets are exactly 50 pixels long, so
        // neither goes beyond a full push.
        std::vector<float> expected;  // speed, yaw, pitch, roll
    } const cases[] = {
        {"left up is thrust", {0, 50}, {0, 0}, {1, 0, 0, 0}},
        {"left down is brake", {0, -25}, {0, 0}, {-0.5f, 0, 0, 0}},
        {"left right is rudder", {40, 0}, {0, 0}, {0, 0.8f, 0, 0}},
        {"right up is pitch", {0, 0}, {0, 30}, {0, 0, 0.6f, 0}},
        {"right right rolls the negative way", {0, 0}, {50, 0}, {0, 0, 0, -1}},
        {"right left rolls the positive way", {0, 0}, {-20, 0}, {0, 0, 0, 0.4f}},
        {"both at once", {-30, 40}, {30, -40}, {0.8f, -0.6f, -0.8f, -0.6f}},
    };
    for (const Case& c : cases) {
        Cockpit k;
        k.source->ActiveMobileInput(true);
        k.Down(1, Cockpit::kLeftStick + c.left);
        k.Down(2, Cockpit::kRightStick + c.right);
        k.Frames(1);
        ExpectValues(k.values(), c.expected, c.what);
        EXPECT_EQ(k.source->rightInputVector, k.rightStick->GetInputVector()) << c.what;
    }
}

TEST(FighterMobileInput, HidingTheRightStickHandsTheRightHandToThePadAtOnce) {
    Cockpit k;
    k.source->ActiveMobileInput(true);
    k.Down(1, Cockpit::kRightStick + Vec2(0, 50));  // full pitch up on the stick
    k.Down(2, Cockpit::PadButtonAt({60, 0}));        // the pad's right button, ramping at 5 a second
    // Stick and pad are held together, and the zero roll shows that the pad's growing value is not
    // mixed in while the stick is visible.
    k.Frames(2);
    ExpectValues(k.values(), {0, 0, 1, 0}, "the stick is read while shown");

    k.rightStick->object().SetActive(false);
    k.Frames(1);
    // The pad is still ramping, so its current value is read and compared instead of a fixed
    // number. The lower bound on x makes sure the comparison is not between two zeros.
    const Vec2 pad = k.rightPad->GetInputVector();
    ASSERT_GT(pad.x, 0.1f);
    ASSERT_EQ(pad.y, 0.0f);
    EXPECT_EQ(k.source->rightInputVector, pad) << "the pad takes over in the same frame";
    ExpectValues(k.values(), {0, 0, 0, -pad.x}, "pad right rolls the negative way");

    k.rightStick->object().SetActive(true);
    k.Frames(1);
    EXPECT_EQ(k.source->rightInputVector, k.rightStick->GetInputVector());
}

TEST(FighterMobileInput, MachineGunEventCarriesTheGunButtonsStateEveryActiveFrame) {
    Cockpit k;
    k.Frames(2);
    EXPECT_EQ(k.journal, "") << "nothing while inactive";
    k.source->ActiveMobileInput(true);
    k.Frames(2);
    k.Down(1, Cockpit::ButtonAt(0));
    k.Frames(3);
    // The press belongs to the button where the finger went down, so moving away does not end it;
    // only lifting does.
    k.Move(1, {400, 300});  // slides off the button: still firing
    k.Frames(1);
    k.Up(1, {400, 300});
    k.Frames(2);
    // One character per active frame: two idle, three held, one after sliding off, two after
    // release. The two frames before activation add nothing.
    EXPECT_EQ(k.journal, "..FFFF..");
}

TEST(FighterMobileInput, EachButtonRaisesItsEventAtTheTouchOncePerPress) {
    // The gun's slot is empty and the loop starts at 1, because the gun sends a continuous state
    // and not one event per press.
    const std::string expected[6] = {"", "M", "T", "Y", "V", "R"};
    for (int i = 1; i < 6; ++i) {
        Cockpit k;
        k.Down(1, Cockpit::ButtonAt(i));
        EXPECT_EQ(k.journal, expected[i]) << "raised on the touch itself, before any frame";
        // Holding for five frames must not repeat the event; only the second press through Tap
        // adds another letter.
        k.Frames(5);
        k.Up(1, Cockpit::ButtonAt(i));
        k.Frames(1);
        k.Tap(i);
        EXPECT_EQ(k.journal, expected[i] + expected[i]) << Cockpit::kButtonNames[i];
    }
}

TEST(FighterMobileInput, TheMissileButtonLaunchesEvenWhileTheSourceIsInactive) {
    Cockpit k;
    ASSERT_FALSE(k.source->isActive());
    k.Tap(1);
    EXPECT_EQ(k.journal, "M");
}

TEST(FighterMobileInput, ActivationShowsThePanelAndPutsTheReadOutsOnTheirButtons) {
    Cockpit k;
    // Switching off hides the panel but leaves the read-outs under the root. They move under their
    // buttons only on activation.
    k.source->ActiveMobileInput(false);
    EXPECT_FALSE(k.panel->activeSelf());
    EXPECT_EQ(k.source->GetMobileInputObj(), k.panel);
    EXPECT_EQ(k.gunReadOut->object().parent(), &k.root()) << "read-outs stay put while hidden";

    k.source->ActiveMobileInput(true);
    EXPECT_TRUE(k.panel->activeSelf());
    EXPECT_EQ(k.gunReadOut->object().parent(), &k.buttons[0]->object());
    EXPECT_EQ(k.missileReadOut->object().parent(), &k.buttons[1]->object());
}

TEST(FighterMobileInput, AnInactiveSourceKeepsItsLastValues) {
    Cockpit k;
    k.source->ActiveMobileInput(true);
    k.Down(1, Cockpit::kLeftStick + Vec2(0, 50));
    k.Frames(1);
    ASSERT_FLOAT_EQ(k.source->SpeedControlInput, 1);
    // Switched off without hiding anything, so the stick can still be let go.
    k.source->ActiveMobileInput(false);
    // Switching off has just hidden the panel, and a hidden stick would not hear the finger lift.
    // Showing it again lets the stick return to zero while the source, still inactive, keeps its
    // 1.
    k.panel->SetActive(true);
    k.Up(1, Cockpit::kLeftStick + Vec2(0, 50));
    k.Frames(3);
    EXPECT_EQ(k.leftStick->GetInputVector(), Vec2(0));
    EXPECT_FLOAT_EQ(k.source->SpeedControlInput, 1);
}

TEST(FighterMobileInput, HidingThePanelWhileHoldingControlsLetsGoOfThem) {
    Cockpit k;
    k.source->ActiveMobileInput(true);
    k.Down(1, Cockpit::ButtonAt(0));
    k.Down(2, Cockpit::kLeftStick + Vec2(0, 50));
    k.Frames(1);
    k.source->ActiveMobileInput(false);
    k.Up(1, Cockpit::ButtonAt(0));  // lifted while hidden: the controls never hear it
    k.Up(2, Cockpit::kLeftStick);
    k.source->ActiveMobileInput(true);
    // The release is missed, so hiding itself has to let go of the controls. Otherwise these two
    // frames would add F twice and the speed would still be 1.
    k.Frames(2);
    EXPECT_EQ(k.journal, "F..");
    EXPECT_FLOAT_EQ(k.source->SpeedControlInput, 0);
}

TEST(FighterMobileInput, ChangeMissileRaisesTheMissileTypeEvent) {
    Cockpit k;
    k.source->changeMissile();
    EXPECT_EQ(k.journal, "Y");
}

// Fingers from an input script, through the input system and the UI's pointer routing.
TEST(FighterMobileInput, ScriptedTouchesFlyTheAircraftAndFireTheMissile) {
    Cockpit k;
    sf::InputSystem& input = k.world().System<sf::InputSystem>();
    // Script positions are fractions of the screen, so the size must match the layout for them to
    // land on the controls: 0.1875 of 800 and 0.25 of 600 give pixel (150, 150).
    input.screen().width = 800;
    input.screen().height = 600;
    k.source->ActiveMobileInput(true);
    // Left stick pushed full up (pixel 150, 200), right stick a half push left, the missile
    // button tapped (pixel 200, 560).
    sf::InputScript script;
    std::string error;
    // Touch 1 moves to y = 200, 50 above the stick's centre, for a speed of 1. Touch 2 lands at x
    // = 625, 25 left of centre, and the negated -0.5 becomes a roll of 0.5. Both stay down, so the
    // values hold to the end.
    ASSERT_TRUE(sf::InputScript::Parse("0.00 touch 1 down 0.1875 0.25\n"
                                       "0.04 touch 1 move 0.1875 0.3333333\n"
                                       "0.04 touch 2 down 0.78125 0.25\n"
                                       "0.10 touch 3 down 0.25 0.9333333\n"
                                       "0.14 touch 3 up\n",
                                       script, error))
        << error;
    input.PlayScript(script);
    k.Frames(15);
    ExpectValues(k.values(), {1, 0, 0, 0.5f}, "sticks held by the script");
    // The journal also holds a gun character for each active frame, so only the M entries are
    // counted.
    EXPECT_EQ(std::count(k.journal.begin(), k.journal.end(), 'M'), 1);
}

}  // namespace
}  // namespace game

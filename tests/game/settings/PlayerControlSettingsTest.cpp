// Invert pitch and stick sensitivity reach the aircraft through the player's own input
// sources, the keyboard and the on-screen sticks.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include "game/fighter/FighterAutopilotInputSystem.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterHardwareInputSystem.h"
#include "game/fighter/FighterMobileInputSystem.h"
#include "game/fighter/VirtualJoyStick.h"
#include "game/settings/GameSettings.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"
#include "tests/game/fighter/TouchControlsWorld.h"

namespace game {
namespace {

// Feeds key events and touches into the player's input sources, runs frames, and compares the axis
// values the sources publish with figures worked out from the settings. Keyboard and Sticks each
// build a new world around one source that is already switched on, with a preference store of
// their own, so every case starts from a fresh fixture and then writes its settings. The last test
// turns the question round: a whole aircraft flown by the autopilot has to reach its target with
// the same settings in force.
constexpr float kFrame = 1.0f / 60.0f;
// Comes to 5 * 3 / 60 = 0.25, far enough below the full deflection of 1 that doubling it for
// sensitivity 2 gives 0.5 and stays clear of the limit.
constexpr float kRamp = 5 * 3.0f * kFrame;  // five frames of a held key at 3 units a second

struct Keyboard {
    // Declared ahead of the world, so it exists before the first component is created and is
    // destroyed after the last one is gone.
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t{kFrame};
    sf::InputSystem& input = t->System<sf::InputSystem>();
    FighterHardwareInputSystem* source = t->CreateObject("aircraft")->AddComponent<FighterHardwareInputSystem>();

    // There is no FighterCenterControlSystem in this world to choose a source, so the fixture
    // switches it on itself.
    Keyboard() { source->ActiveHardwareInput(true); }
    // Posts the press and no release, so the key stays down for the rest of the case. With 0
    // frames the press is only queued, which lets several keys go down together in the next frame
    // that runs.
    void Hold(sf::KeyCode key, int frames) {
        input.Post(sf::InputEvent::KeyChange(key, true));
        t.Frames(frames);
    }
};

TEST(PlayerControlSettings, InvertPitchTurnsTheKeyboardsPitchOverAndLeavesTheOtherAxesAlone) {
    const struct {
        bool invert;
        float pitchForI;
    } cases[] = {{false, +kRamp}, {true, -kRamp}};
    for (const auto& c : cases) {
        Keyboard k;
        GameSettings::invertPitch(c.invert);
        k.Hold(sf::KeyCode::I, 5);
        // J and W are queued without running a frame, so the pitch check below still sees exactly
        // five frames of I.
        k.Hold(sf::KeyCode::J, 0);
        k.Hold(sf::KeyCode::W, 0);
        EXPECT_NEAR(k.source->PitchInput, c.pitchForI, 1e-4f) << "invert " << c.invert;
        k.t.Frames(5);  // J and W held five frames too
        EXPECT_GT(k.source->RollInput, 0) << "J still rolls the positive way";
        EXPECT_GT(k.source->SpeedControlInput, 0);
    }
}

TEST(PlayerControlSettings, TheKeyboardFollowsAChangeOfSettingsWhileAKeyIsHeld) {
    Keyboard k;
    // Thirty frames at 0.05 each would add up to 1.5, so reading 1 also shows that the axis stops
    // at its limit.
    k.Hold(sf::KeyCode::I, 30);  // full pitch up
    EXPECT_FLOAT_EQ(k.source->PitchInput, 1.0f);
    GameSettings::invertPitch(true);
    // One frame is enough to tell: ramping at 0.05 a frame would only bring 1 down to 0.95, so -1
    // means the sign is applied to the held value afresh.
    k.t.Frames(1);
    EXPECT_FLOAT_EQ(k.source->PitchInput, -1.0f);
}

TEST(PlayerControlSettings, SensitivityScalesTheKeyboardsAttitudeAxesButNotTheThrottle) {
    const struct {
        float sensitivity;
        float expected;
    } cases[] = {{0.5f, 0.5f * kRamp}, {1.0f, kRamp}, {2.0f, 2 * kRamp}};
    for (const auto& c : cases) {
        Keyboard k;
        GameSettings::stickSensitivity(c.sensitivity);
        // The first three keys wait in the queue, and all four then ramp together through the five
        // frames run for W.
        k.Hold(sf::KeyCode::I, 0);
        k.Hold(sf::KeyCode::D, 0);
        k.Hold(sf::KeyCode::L, 0);
        k.Hold(sf::KeyCode::W, 5);
        EXPECT_NEAR(k.source->PitchInput, c.expected, 1e-4f) << c.sensitivity;
        EXPECT_NEAR(k.source->YawInput, c.expected, 1e-4f) << c.sensitivity;
        // L rolls the negative way, opposite to J, hence the minus sign.
        EXPECT_NEAR(k.source->RollInput, -c.expected, 1e-4f) << c.sensitivity;
        EXPECT_NEAR(k.source->SpeedControlInput, kRamp, 1e-4f) << "throttle at " << c.sensitivity;
    }
}

// The on-screen sticks of an 800 x 600 screen: 100 x 100 each, so 50 pixels is a full push.
struct Sticks : test::TouchControlsWorld {
    sf::test::ScopedPreferenceStore prefs;
    static constexpr sf::Vec2 kLeft{150, 150}, kRight{650, 150};
    FighterMobileInputSystem* source = nullptr;

    Sticks() {
        sf::UiImage* panel = Image(root(), "mobileInputPanel", kScreen);
        // The panel covers the whole screen, so it is kept out of the touch hits meant for the
        // sticks.
        panel->raycastTarget = false;
        auto stick = [&](const char* name, sf::Vec2 at) {
            // Turns a screen position into an offset from the centre: with the centre at (400,
            // 300), the left stick's (150, 150) becomes (-250, -150).
            sf::UiImage* base = Image(panel->object(), name, {100, 100}, at - kCentre);
            return AddControl<VirtualJoyStick>(base->object(), [&](VirtualJoyStick& s) { s.backgroundImage = base; });
        };
        VirtualJoyStick* left = stick("leftStick", kLeft);
        VirtualJoyStick* right = stick("rightStick", kRight);
        source = world().CreateObject("aircraft")->AddComponent<FighterMobileInputSystem>();
        source->mobileInputPanel = panel->uiRect();
        source->joystick_Left_Controll = left;
        source->joystick_Right_Controller = right;
        Frames(1);
        source->ActiveMobileInput(true);
    }
};

TEST(PlayerControlSettings, TheTouchSticksInvertPitchAndFollowSensitivity) {
    const struct {
        bool invert;
        float sensitivity;
        // A push of 20 pixels out of 50 is 0.4. Sensitivity 1.5 makes the attitude axes 0.6 and
        // sensitivity 2 makes them 0.8, while speed stays at 0.4. Pushing right gives negative
        // roll.
        float pitch, roll, yaw, speed;  // for the right stick 20 up and 20 right, the left 20 right and 20 up
    } cases[] = {
        {false, 1.0f, 0.4f, -0.4f, 0.4f, 0.4f},
        {true, 1.0f, -0.4f, -0.4f, 0.4f, 0.4f},
        {false, 1.5f, 0.6f, -0.6f, 0.6f, 0.4f},
        {true, 2.0f, -0.8f, -0.8f, 0.8f, 0.4f},
    };
    for (const auto& c : cases) {
        Sticks s;
        GameSettings::invertPitch(c.invert);
        GameSettings::stickSensitivity(c.sensitivity);
        // Two pointer ids stand for two fingers down at once. Landing off the stick's centre
        // already counts as a push, so no drag is needed.
        s.Down(1, Sticks::kRight + sf::Vec2(20, 20));
        s.Down(2, Sticks::kLeft + sf::Vec2(20, 20));
        s.Frames(1);
        EXPECT_NEAR(s.source->PitchInput, c.pitch, 1e-4f) << c.invert << " " << c.sensitivity;
        EXPECT_NEAR(s.source->RollInput, c.roll, 1e-4f) << c.invert << " " << c.sensitivity;
        EXPECT_NEAR(s.source->YawInput, c.yaw, 1e-4f) << c.invert << " " << c.sensitivity;
        EXPECT_NEAR(s.source->SpeedControlInput, c.speed, 1e-4f) << c.invert << " " << c.sensitivity;
    }
}

TEST(PlayerControlSettings, TheDemoPilotFliesAsEverWhateverThePlayerSet) {
    // The player's settings that would throw a pilot off most: pitch upside down, half the stick.
    sf::test::ScopedPreferenceStore prefs;
    GameSettings::invertPitch(true);
    GameSettings::stickSensitivity(0.5f);
    sf::test::TestWorld t{kFrame};
    sf::SceneObject* root = t->CreateObject("Aircraft");
    // Kept inactive while the components are added, so none of them starts before the set is
    // complete.
    root->SetActive(false);
    root->SetTag("Player");
    root->transform().SetPosition({0, 1500, 0});
    root->AddComponent<FighterHardwareInputSystem>();
    root->AddComponent<FighterFlightSystem>();
    auto* hub = root->AddComponent<FighterCenterControlSystem>();
    auto* pilot = root->AddComponent<FighterAutopilotInputSystem>();
    root->SetActive(true);
    sf::SceneObject* target = t->CreateObject("Drone");
    target->SetTag("Enemy");
    // 600 up over 2500 ahead puts the target about 13.5 degrees above the nose, well outside the 2
    // degrees asked for at the end.
    target->transform().SetPosition({0, 2100, 2500});  // above the nose: a pull up at once

    t.Frames(2);
    // Asserted, because the figures below mean nothing unless the autopilot is the source being
    // flown.
    ASSERT_EQ(hub->chosenInput(), pilot);
    // Both start at the far end of their range, so the first frame replaces them.
    float nearest = 180;
    float mostPitch = -1;
    for (int i = 0; i < 60 * 5; ++i) {
        t.Frames(1);
        mostPitch = std::max(mostPitch, pilot->PitchInput);
        const sf::Vec3 toTarget = target->transform().position() - root->transform().position();
        nearest = std::min(nearest, sf::math::Angle(root->transform().forward(), toTarget));
    }
    EXPECT_GT(mostPitch, 0.3f) << "it pulls up, not down";
    // This is the smallest angle over five seconds, so the nose has to come within 2 degrees once,
    // not stay there.
    EXPECT_LT(nearest, 2.0f) << "the nose came up onto the target";
}

}  // namespace
}  // namespace game

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "game/fighter/FighterHardwareInputSystem.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::KeyCode;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 3.0f * kFrame;  // sensitive and gravity 3, one frame's move

struct Keyboard {
    sf::test::TestWorld t{kFrame};
    sf::InputSystem& input = t->System<sf::InputSystem>();
    FighterHardwareInputSystem* source = t->CreateObject("aircraft")->AddComponent<FighterHardwareInputSystem>();

    Keyboard() { source->ActiveHardwareInput(true); }
    void Press(KeyCode k) { input.Post(sf::InputEvent::KeyChange(k, true)); }
    void Release(KeyCode k) { input.Post(sf::InputEvent::KeyChange(k, false)); }
};

TEST(FighterHardwareInput, HoldingWReachesFullThrustInAThirdOfASecondAndReleasingReturnsToZeroAsFast) {
    Keyboard k;
    sf::InputScript script;
    std::string error;
    ASSERT_TRUE(sf::InputScript::Parse("0.00 key down W\n0.50 key up W\n", script, error)) << error;
    k.input.PlayScript(script);

    k.t.Frames(10);
    EXPECT_NEAR(k.source->SpeedControlInput, 0.5f, 1e-4f);
    k.t.Frames(10);  // a third of a second of holding
    EXPECT_FLOAT_EQ(k.source->SpeedControlInput, 1.0f);
    k.t.Frames(9);   // held for half a second now
    EXPECT_FLOAT_EQ(k.source->SpeedControlInput, 1.0f);

    // Released by the script at 0.5 s; a third of a second later the value is back at 0.
    int framesToZero = 0;
    while (k.source->SpeedControlInput > 0 && framesToZero < 60) {
        k.t.Frames(1);
        ++framesToZero;
    }
    EXPECT_FLOAT_EQ(k.source->SpeedControlInput, 0.0f);
    EXPECT_LE(framesToZero, 22);  // the release lands on the frame at 0.5 s, then 20 frames of gravity
    EXPECT_GE(framesToZero, 20);
}

TEST(FighterHardwareInput, EachKeyDrivesItsOwnValueInItsDirection) {
    struct Case {
        KeyCode key;
        float FighterBaseInputSystem::*value;
        float sign;
    };
    const Case cases[] = {
        {KeyCode::W, &FighterBaseInputSystem::SpeedControlInput, +1},
        {KeyCode::S, &FighterBaseInputSystem::SpeedControlInput, -1},
        {KeyCode::D, &FighterBaseInputSystem::YawInput, +1},
        {KeyCode::A, &FighterBaseInputSystem::YawInput, -1},
        {KeyCode::I, &FighterBaseInputSystem::PitchInput, +1},
        {KeyCode::K, &FighterBaseInputSystem::PitchInput, -1},
        {KeyCode::J, &FighterBaseInputSystem::RollInput, +1},  // roll is the axis negated
        {KeyCode::L, &FighterBaseInputSystem::RollInput, -1},
    };
    float FighterBaseInputSystem::*all[] = {&FighterBaseInputSystem::SpeedControlInput,
                                            &FighterBaseInputSystem::YawInput, &FighterBaseInputSystem::PitchInput,
                                            &FighterBaseInputSystem::RollInput};
    for (const Case& c : cases) {
        Keyboard k;
        k.Press(c.key);
        k.t.Frames(5);
        const std::string name(sf::KeyCodeName(c.key));
        for (auto member : all) {
            const float expected = member == c.value ? c.sign * 5 * kStep : 0.0f;
            EXPECT_NEAR(k.source->*member, expected, 1e-5f) << name;
        }
    }
}

TEST(FighterHardwareInput, HoldingBothKeysOfAnAxisKeepsItsValue) {
    Keyboard k;
    k.Press(KeyCode::W);
    k.t.Frames(6);
    const float before = k.source->SpeedControlInput;
    EXPECT_NEAR(before, 6 * kStep, 1e-5f);
    k.Press(KeyCode::S);
    k.t.Frames(30);
    EXPECT_NEAR(k.source->SpeedControlInput, before, 1e-5f);

    // From the end of the range the negative move wins the frame: one step below 1.
    Keyboard full;
    full.Press(KeyCode::I);
    full.t.Frames(30);
    ASSERT_FLOAT_EQ(full.source->PitchInput, 1.0f);
    full.Press(KeyCode::K);
    full.t.Frames(1);
    EXPECT_NEAR(full.source->PitchInput, 1 - kStep, 1e-5f);
    full.t.Frames(20);
    EXPECT_NEAR(full.source->PitchInput, 1 - kStep, 1e-5f);

    // Letting go of one key leaves the other in charge.
    full.Release(KeyCode::I);
    full.t.Frames(60);
    EXPECT_FLOAT_EQ(full.source->PitchInput, -1.0f);
}

TEST(FighterHardwareInput, MachineGunEventCarriesTheGunKeysHeldStateEveryFrame) {
    Keyboard k;
    std::string seen;
    k.source->MachineGunEvent.Subscribe([&](bool fire) { seen += fire ? 'F' : '.'; });
    k.t.Frames(3);
    k.Press(KeyCode::LeftControl);
    k.t.Frames(3);
    k.Release(KeyCode::LeftControl);
    k.t.Frames(2);
    EXPECT_EQ(seen, "...FFF..");
}

TEST(FighterHardwareInput, EachButtonRaisesOnlyItsOwnEventOncePerPress) {
    struct Case {
        KeyCode key;
        int index;
    };
    const Case cases[] = {{KeyCode::Space, 0}, {KeyCode::E, 1}, {KeyCode::Q, 2}, {KeyCode::V, 3}, {KeyCode::R, 4}};
    for (const Case& c : cases) {
        Keyboard k;
        int counts[5] = {};
        k.source->LaunchMissileEvent.Subscribe([&] { ++counts[0]; });
        k.source->ChangeTargetEvent.Subscribe([&] { ++counts[1]; });
        k.source->ChangeMissileTypeEvent.Subscribe([&] { ++counts[2]; });
        k.source->ChangeCameraViewEvent.Subscribe([&] { ++counts[3]; });
        k.source->ChangeMapEvent.Subscribe([&] { ++counts[4]; });
        for (int press = 0; press < 2; ++press) {
            k.Press(c.key);
            k.t.Frames(10);  // holding does not repeat
            k.Release(c.key);
            k.t.Frames(2);
        }
        const std::string name(sf::KeyCodeName(c.key));
        for (int i = 0; i < 5; ++i) EXPECT_EQ(counts[i], i == c.index ? 2 : 0) << name << " event " << i;
    }
}

TEST(FighterHardwareInput, ButtonEventsFollowTheirOrderWithinAFrame) {
    Keyboard k;
    std::string order;
    k.source->MachineGunEvent.Subscribe([&](bool) { order += 'G'; });
    k.source->LaunchMissileEvent.Subscribe([&] { order += 'M'; });
    k.source->ChangeTargetEvent.Subscribe([&] { order += 'T'; });
    k.source->ChangeMissileTypeEvent.Subscribe([&] { order += 'Y'; });
    k.source->ChangeCameraViewEvent.Subscribe([&] { order += 'V'; });
    k.source->ChangeMapEvent.Subscribe([&] { order += 'R'; });
    for (KeyCode key : {KeyCode::R, KeyCode::V, KeyCode::Q, KeyCode::E, KeyCode::Space}) k.Press(key);
    k.t.Frames(2);
    EXPECT_EQ(order, "GMTYVRG");
}

TEST(FighterHardwareInput, AnInactiveSourceDoesNothingAndKeepsItsValues) {
    Keyboard k;
    k.Press(KeyCode::W);
    k.Press(KeyCode::J);
    k.t.Frames(4);
    const float speed = k.source->SpeedControlInput, roll = k.source->RollInput;
    ASSERT_GT(speed, 0);
    ASSERT_GT(roll, 0);

    k.source->ActiveHardwareInput(false);
    int raised = 0;
    k.source->MachineGunEvent.Subscribe([&](bool) { ++raised; });
    k.source->LaunchMissileEvent.Subscribe([&] { ++raised; });
    k.source->ChangeMapEvent.Subscribe([&] { ++raised; });
    k.Release(KeyCode::W);
    k.Press(KeyCode::Space);
    k.Press(KeyCode::R);
    k.Press(KeyCode::LeftControl);
    k.t.Frames(30);
    EXPECT_EQ(k.source->SpeedControlInput, speed);
    EXPECT_EQ(k.source->RollInput, roll);
    EXPECT_EQ(raised, 0);
}

TEST(FighterHardwareInput, AKeyPressedBeforeTheSourceWasActiveCountsOnlyFromItsNextPress) {
    Keyboard k;
    k.source->ActiveHardwareInput(false);
    k.Press(KeyCode::D);
    k.t.Frames(2);
    k.source->ActiveHardwareInput(true);
    k.t.Frames(10);
    EXPECT_EQ(k.source->YawInput, 0.0f);  // its down edge went by unseen

    k.Release(KeyCode::D);
    k.t.Frames(1);
    k.Press(KeyCode::D);
    k.t.Frames(3);
    EXPECT_NEAR(k.source->YawInput, 3 * kStep, 1e-5f);
}

TEST(FighterHardwareInput, RebindingAnAxisMovesItToTheNewKeys) {
    Keyboard k;
    k.source->followBindings = false;  // the fields as set here, not the player's stored bindings
    k.source->engineAxis = HardwareAxis(KeyCode::UpArrow, KeyCode::DownArrow);
    k.Press(KeyCode::W);
    k.t.Frames(3);
    EXPECT_EQ(k.source->SpeedControlInput, 0.0f);
    k.Press(KeyCode::DownArrow);
    k.t.Frames(3);
    EXPECT_NEAR(k.source->SpeedControlInput, -3 * kStep, 1e-5f);
}

}  // namespace
// A pad's sticks and triggers fly as the keys do, the way each is pushed: pulled back is nose
// up, right is a right roll (as L) and right rudder, the right trigger thrust and the left the
// brake. The dead zone gives nothing, and the rest of the travel still reaches full deflection.
TEST(FighterHardwareInput, PadSticksAndTriggersFlyBesideTheKeysOutsideTheirDeadZone) {
    struct Case {
        sf::PadAxis axis;
        float deflection;
        float FighterBaseInputSystem::*value;
        float expected;
    };
    const Case cases[] = {
        {sf::PadAxis::LeftY, -1.0f, &FighterBaseInputSystem::PitchInput, +1},
        {sf::PadAxis::LeftY, +1.0f, &FighterBaseInputSystem::PitchInput, -1},
        {sf::PadAxis::LeftX, +1.0f, &FighterBaseInputSystem::RollInput, -1},
        {sf::PadAxis::LeftX, -0.575f, &FighterBaseInputSystem::RollInput, +0.5f},  // half the travel past the dead zone
        {sf::PadAxis::RightX, +1.0f, &FighterBaseInputSystem::YawInput, +1},
        {sf::PadAxis::RightTrigger, 1.0f, &FighterBaseInputSystem::SpeedControlInput, +1},
        {sf::PadAxis::LeftTrigger, 1.0f, &FighterBaseInputSystem::SpeedControlInput, -1},
        {sf::PadAxis::LeftX, 0.1f, &FighterBaseInputSystem::RollInput, 0},  // inside the dead zone
    };
    for (const Case& c : cases) {
        Keyboard k;
        k.input.Post(sf::InputEvent::PadConnect(0, "Test pad"));
        k.input.Post(sf::InputEvent::PadAxisChange(0, c.axis, c.deflection));
        k.t.Frames(2);
        EXPECT_NEAR(k.source->*c.value, c.expected, 1e-4f) << sf::PadAxisName(c.axis) << " at " << c.deflection;
        // Let go: the stick springs back and so does the control, at once.
        k.input.Post(sf::InputEvent::PadAxisChange(0, c.axis, 0));
        k.t.Frames(1);
        EXPECT_FLOAT_EQ(k.source->*c.value, 0.0f) << sf::PadAxisName(c.axis) << " released";
    }

    // A key and the stick together add up, and never past full deflection.
    Keyboard k;
    k.input.Post(sf::InputEvent::PadConnect(0, "Test pad"));
    k.input.Post(sf::InputEvent::PadAxisChange(0, sf::PadAxis::LeftY, -1.0f));
    k.Press(KeyCode::I);
    k.t.Frames(30);
    EXPECT_FLOAT_EQ(k.source->PitchInput, 1.0f);
    k.input.Post(sf::InputEvent::PadAxisChange(0, sf::PadAxis::LeftY, 0.575f));
    k.t.Frames(1);
    EXPECT_NEAR(k.source->PitchInput, 0.5f, 1e-4f) << "the key's full nose up less half a push forward";
}

}  // namespace game

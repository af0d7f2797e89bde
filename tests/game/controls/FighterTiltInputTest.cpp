// The tilt scheme on a real aircraft: the stored scheme hands the hub to the tilt source on a
// phone, the right-hand controls give way to it, and the aircraft banks the way the phone is
// tilted while the touch buttons still fire.
#include "game/controls/FighterTiltInputSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/player/PlayerAircraft.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Platform.h"
#include "game/controls/ControlScheme.h"
#include "game/fighter/D_Pad.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/FighterHardwareInputSystem.h"
#include "game/fighter/FighterMobileInputSystem.h"
#include "game/fighter/VirtualButton.h"
#include "game/fighter/VirtualJoyStick.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

constexpr float kG = 9.81f;
constexpr float kRadians = 0.017453293f;

// What a phone held in landscape (right side up), 45 degrees back from upright, reads with
// its left edge `left` degrees down.
sf::Vec3 Phone(float left) {
    const float s = std::sin(left * kRadians), c = std::cos(left * kRadians);
    return kG * sf::Vec3(c * 0.70710678f, -s, c * 0.70710678f);
}

struct Flight {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t{0.02f};
    sf::InputSystem& input = t->System<sf::InputSystem>();
    content::PlayerAircraft aircraft;
    FighterTiltInputSystem* tilt = nullptr;

    Flight(sf::PlatformKind platform, int scheme, bool sensor = true) {
        prefs.Store().SetInt("control_mode", scheme);
        sf::Platform::Force(platform);
        content::PlayerAircraftSpec spec;
        spec.position = {0, 2500, 0};
        aircraft = content::BuildPlayerAircraft(t.world(), spec);
        tilt = aircraft.root->GetComponent<FighterTiltInputSystem>();
        t.Frames(2);
        if (sensor) input.Post(sf::InputEvent::AccelerometerReading(Phone(0)));
        t.Frames(2);
    }
};

TEST(FighterTiltInput, OnlyAPhoneWithTheTiltSchemeStoredFliesByTilt) {
    struct Case {
        sf::PlatformKind platform;
        int scheme;
        bool tilt;
    };
    const Case cases[] = {
        {sf::PlatformKind::Android, 2, true},
        {sf::PlatformKind::IPhone, 2, true},
        {sf::PlatformKind::Android, 1, false},
        {sf::PlatformKind::Android, 0, false},
        {sf::PlatformKind::Desktop, 2, false},  // the keyboard flies a desktop
    };
    for (const Case& c : cases) {
        Flight f(c.platform, c.scheme);
        ASSERT_NE(f.tilt, nullptr);
        EXPECT_EQ(f.input.accelerometerWanted(), c.tilt) << "the sensor runs for tilt only";
        const FighterMobileInputSystem& touch = *f.aircraft.touch;
        const std::string what = std::string(sf::Platform::Name(c.platform)) + " scheme " + std::to_string(c.scheme);
        EXPECT_EQ(f.tilt->isActive(), c.tilt) << what;
        EXPECT_EQ(f.aircraft.hub->chosenInput() == f.tilt, c.tilt) << what;
        if (c.tilt) {
            EXPECT_FALSE(touch.joystick_Right_Controller->object().activeInHierarchy()) << what;
            EXPECT_FALSE(touch.D_Pad_Right->object().activeInHierarchy()) << what;
            EXPECT_TRUE(touch.joystick_Left_Controll->object().activeInHierarchy()) << what;
            EXPECT_TRUE(touch.MissileButton->object().activeInHierarchy()) << what;
        }
    }
    // A phone without the sensor: the touch pad goes on flying, the sensor asked for meanwhile.
    Flight none(sf::PlatformKind::Android, 2, false);
    EXPECT_FALSE(none.tilt->isActive());
    EXPECT_EQ(none.aircraft.hub->chosenInput(), none.aircraft.touch);
    EXPECT_TRUE(none.input.accelerometerWanted());
    EXPECT_TRUE(none.aircraft.touch->joystick_Right_Controller->object().activeInHierarchy());

    sf::test::ScopedPreferenceStore prefs;
    EXPECT_EQ(ControlScheme::FromStored(2), ControlSchemeKind::Tilt);
    EXPECT_EQ(ControlScheme::FromStored(7), ControlSchemeKind::TouchPad) << "any other value is the touch pad";
    EXPECT_EQ(ControlScheme::Stored(), ControlSchemeKind::Joystick) << "nothing stored: the joystick";
}

TEST(FighterTiltInput, TheAircraftBanksTheWayThePhoneTiltsAndTheTouchButtonsStillFire) {
    for (float left : {-20.0f, 20.0f}) {
        Flight f(sf::PlatformKind::Android, 2);
        ASSERT_TRUE(f.tilt->isActive());
        int views = 0;
        f.tilt->ChangeCameraViewEvent.Subscribe([&] { ++views; });
        f.aircraft.touch->ChangeViewButton->OnPointerDownEvent.Invoke();
        EXPECT_EQ(views, 1) << "the touch buttons reach the aircraft through the tilt source";

        f.input.Post(sf::InputEvent::AccelerometerReading(Phone(0)));
        f.t.Frames(3);
        EXPECT_EQ(f.tilt->RollInput, 0.0f) << "the default hold is level";
        EXPECT_EQ(f.tilt->PitchInput, 0.0f);

        f.input.Post(sf::InputEvent::AccelerometerReading(Phone(left)));
        f.t.Frames(3);
        EXPECT_NEAR(f.tilt->RollInput, left > 0 ? 0.77f : -0.77f, 0.01f) << left;  // (20 - 3) / 22
        EXPECT_NEAR(f.tilt->PitchInput, 0.0f, 1e-3f) << left;
        f.t.Seconds(1.0f);
        // The right wing's height: down in a bank to the right.
        const float rightWing = f.aircraft.root->transform().right().y;
        if (left > 0) EXPECT_GT(rightWing, 0.2f) << "left edge down banks left";
        else EXPECT_LT(rightWing, -0.2f) << "right edge down banks right";
    }
}

}  // namespace
}  // namespace game

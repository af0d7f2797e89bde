#include "game/controls/TiltSteering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "support/ScopedPreferenceStore.h"

namespace game {
namespace {

constexpr float kG = 9.81f;
constexpr float kRadians = 0.017453293f;

// Gravity as the phone reads it (screen axes), held `back` degrees back from upright, then
// tilted `side` degrees with its left edge down and `toward` degrees with its top edge toward
// the player.
sf::Vec3 Held(float back, float side = 0, float toward = 0) {
    const float forward = (90 - back + toward) * kRadians;  // the reading's angle in the y-z plane
    const float lean = side * kRadians;
    return kG * sf::Vec3(std::sin(lean), std::cos(lean) * std::sin(forward), std::cos(lean) * std::cos(forward));
}

TEST(TiltSteering, TheCalibratedHoldIsLevelAndEachTiltMovesItsOwnControlTheWayThePhoneGoes) {
    sf::test::ScopedPreferenceStore prefs;
    TiltSteering tilt;
    EXPECT_EQ(TiltSteering::StoredNeutral(), TiltSteering::DefaultNeutral());
    // A player who lies back holds the phone nearly flat: that is level for them.
    ASSERT_TRUE(TiltSteering::StoreNeutral(Held(70)));
    tilt.neutral = TiltSteering::StoredNeutral();
    EXPECT_EQ(tilt.Controls(Held(70)), sf::Vec2(0));

    struct Case {
        const char* what;
        float side, toward;
        float pitch, roll;  // the sign expected of each: PitchInput up, RollInput left positive
    };
    const Case cases[] = {
        {"left edge down", 15, 0, 0, +1},
        {"right edge down", -15, 0, 0, -1},
        {"top edge toward the player", 0, 15, +1, 0},
        {"top edge away", 0, -15, -1, 0},
        {"right edge down, top away", -15, -15, -1, -1},
    };
    for (const Case& c : cases) {
        const sf::Vec2 controls = tilt.Controls(Held(70, c.side, c.toward));
        EXPECT_EQ(controls.x > 0.05f ? 1 : controls.x < -0.05f ? -1 : 0, c.pitch) << c.what << ": " << controls.x;
        EXPECT_EQ(controls.y > 0.05f ? 1 : controls.y < -0.05f ? -1 : 0, c.roll) << c.what << ": " << controls.y;
    }
    // The default hold, 45 degrees back, now pulls up: it is 25 degrees toward the player from this neutral.
    EXPECT_FLOAT_EQ(tilt.Controls(Held(45)).x, 1.0f);
}

TEST(TiltSteering, ADeadZoneHoldsItLevelThenTheControlGrowsToFullDeflection) {
    TiltSteering tilt;  // neutral 45 degrees back, dead zone 3, full at 25
    struct Case {
        float degrees;
        float roll;
    };
    const Case cases[] = {{0, 0}, {2.5f, 0}, {-2.9f, 0}, {14, 0.5f}, {-14, -0.5f}, {25, 1}, {40, 1}, {-60, -1}};
    for (const Case& c : cases) EXPECT_NEAR(tilt.Controls(Held(45, c.degrees)).y, c.roll, 2e-3f) << c.degrees;
    tilt.settings.deadZoneDegrees = 10;
    EXPECT_EQ(tilt.Controls(Held(45, 8)).y, 0.0f);
    EXPECT_GT(tilt.Controls(Held(45, 12)).y, 0.0f);
    // A phone in free fall (or a sensor reading nothing) steers nowhere.
    EXPECT_EQ(tilt.Controls(sf::Vec3(0.3f, 0, 0.2f)), sf::Vec2(0));
}

TEST(TiltSteering, DeviceAxesTurnIntoTheScreensEitherWayRoundTheLandscapeIsHeld) {
    // Upright in landscape, right side up: gravity along the device's x; flipped, against it.
    EXPECT_EQ(TiltSteering::ToScreen({kG, 0, 0}, false), sf::Vec3(0, kG, 0));
    EXPECT_EQ(TiltSteering::ToScreen({-kG, 0, 0}, true), sf::Vec3(0, kG, 0));
    // The left edge of the screen is the device's top when its right side is up, its bottom
    // when flipped: that edge going down leans gravity to the screen's right either way.
    EXPECT_GT(TiltSteering::ToScreen({0, -3, 9}, false).x, 0);
    EXPECT_GT(TiltSteering::ToScreen({0, 3, 9}, true).x, 0);
}

TEST(TiltSteering, AStoredNeutralThatIsNoDirectionFallsBackOnceToTheDefault) {
    sf::test::ScopedPreferenceStore prefs;
    sf::LogCapture log;
    for (const char* bad : {"0 0", "a b c", "0 0 0", "0 0 1 4", "0 0 9.8"}) {
        sf::Vec3 out(7);
        EXPECT_FALSE(TiltSteering::ParseNeutral(bad, out)) << bad;
    }
    prefs.Store().SetString(TiltSteering::kNeutralKey, "0 0.7 nope");
    EXPECT_EQ(TiltSteering::StoredNeutral(), TiltSteering::DefaultNeutral());
    EXPECT_EQ(TiltSteering::StoredNeutral(), TiltSteering::DefaultNeutral());
    EXPECT_EQ(log.Count(sf::LogLevel::Warning,
                        "The stored tilt calibration '0 0.7 nope' is not a direction: the phone held 45 degrees back "
                        "counts as level until it is calibrated again"),
              1);
    EXPECT_FALSE(TiltSteering::StoreNeutral(sf::Vec3(0.1f, 0, 0))) << "no direction in a reading that weak";
    ASSERT_TRUE(TiltSteering::StoreNeutral(sf::Vec3(0, 0, 2 * kG)));
    EXPECT_EQ(prefs.Store().GetString(TiltSteering::kNeutralKey), "0.0000 0.0000 1.0000");
    EXPECT_EQ(TiltSteering::StoredNeutral(), sf::Vec3(0, 0, 1));
}

}  // namespace
}  // namespace game

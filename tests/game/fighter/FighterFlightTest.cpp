/*
 * Flies the aircraft without a rigid body, so the flight model moves the transform itself, and
 * checks speed, turning, thrust and the effects that follow them. A test usually builds a fresh
 * Flight, changes settings or sets the sticks through Hold, steps the world and reads the result
 * from the flight system, the transform or an attached effect. Stick values and settings last
 * until they are replaced, so their order within a test matters. Many expected numbers rest on the
 * default speeds of 150 minimum, 600 cruising and 2850 maximum km/h, and change with them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/input/InputSystem.h"
#include "game/fighter/FighterHardwareInputSystem.h"
#include "game/fighter/FighterFlightSystem.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::Vec3;

// An aircraft flying level and north at 1000 m, one physics step per frame.
struct Flight {
    // A frame is 0.02 s, so 50 frames make a second. Loops that count frames, and the index 50
    // into a speed trace, depend on this.
    sf::test::TestWorld t{0.02f};
    sf::SceneObject* aircraft = nullptr;
    FighterFlightSystem* flight = nullptr;

    explicit Flight(const sf::Quat& attitude = sf::math::Identity) {
        aircraft = t->CreateObject("aircraft");
        aircraft->transform().SetPositionAndRotation({0, 1000, 0}, attitude);
        flight = aircraft->AddComponent<FighterFlightSystem>();
    }
    // The values act on every step until the next call, which replaces all four at once; an axis
    // passed as zero is let go.
    void Hold(float speed, float yaw, float pitch, float roll) { flight->FlightSystemInterface(speed, yaw, pitch, roll); }
    void Seconds(float s) { t.Seconds(s); }
    sf::Transform& tr() { return aircraft->transform(); }
    // Degrees of the nose above the horizon.
    float NoseAngle() { return std::asin(sf::math::Clamp(tr().forward().y, -1.0f, 1.0f)) * sf::math::Rad2Deg; }
};

// Speed each frame while an input is held.
std::vector<float> SpeedTrace(Flight& f, float input, float seconds) {
    f.Hold(input, 0, 0, 0);
    std::vector<float> trace;
    // Rounded, because a quotient meant to be 300 can come out a hair below it, and a plain cast
    // would then lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / f.t.frameTime()));
    for (int i = 0; i < frames; ++i) {
        f.t.Frames(1);
        trace.push_back(f.flight->Get_Speed_KMPH());
    }
    return trace;
}

TEST(FighterFlight, StartsAtCruisingSpeedAndFliesAlongItsNoseAtThatSpeed) {
    Flight f;
    f.Seconds(1);
    EXPECT_FLOAT_EQ(f.flight->Get_Speed_KMPH(), 600);
    const Vec3 before = f.tr().position();
    f.Seconds(2);
    const Vec3 moved = f.tr().position() - before;
    // 600 km/h is 166.7 m/s, which gives 333.3 m in two seconds. One step covers 3.3 m, so the
    // half-metre tolerance would reveal a single lost step.
    EXPECT_NEAR(moved.z, 2 * 600 / 3.6f, 0.5f);
    EXPECT_NEAR(moved.x, 0, 1e-3f);
    EXPECT_NEAR(moved.y, 0, 1e-3f);
    EXPECT_NEAR(sf::math::Magnitude(f.flight->Get_Velocity_KMPH()), 600, 0.01f);
}

TEST(FighterFlight, SpeedEasesMonotonicallyToItsGoalWithoutOvershoot) {
    struct Case {
        float before;  // input held first, to start away from cruising
        float input;
        float goal;
        float seconds;  // enough to arrive
    };
    // The stick spans cruising to maximum on its positive side and cruising to minimum on its
    // negative side. Half throttle therefore aims at 600 + 0.5 * (2850 - 600) = 1725.
    const Case cases[] = {
        {0, 1, 2850, 20},    // throttle: up to the maximum
        {0, -1, 150, 6},     // brake: down to the minimum
        {1, 0, 600, 15},     // released after throttle: back down to cruising
        {-1, 0, 600, 15},    // released after braking: back up to cruising
        {0, 0.5f, 1725, 20}, // half throttle: half way from cruising to the maximum
    };
    for (const Case& c : cases) {
        Flight f;
        // The throttle's ease alone: at low speed the nose drops, and a dive would add speed.
        f.flight->speed_Settings.attitudeSpeedR = 0;
        // Brings the aircraft to a settled speed first. With a zero input it simply stays at
        // cruising for these 20 seconds.
        SpeedTrace(f, c.before, 20);
        const float start = f.flight->Get_Speed_KMPH();
        // Entry i is the speed after frame i + 1, so entry 50, used below, lies just over a second
        // in. From 600 toward 2850 the gap there must still exceed a fifth of 2250, which means a
        // speed below 2400.
        const std::vector<float> trace = SpeedTrace(f, c.input, c.seconds);
        // Turns falling cases into rising ones, so the same two checks serve both directions.
        const float dir = c.goal > start ? 1.0f : -1.0f;
        float previous = start;
        for (float s : trace) {
            // No tolerance here: the speed may stand still, as it does once it has arrived, but a
            // single step the wrong way fails.
            ASSERT_GE((s - previous) * dir, 0) << "input " << c.input << " turned back at " << s;
            ASSERT_LE((s - c.goal) * dir, 1e-3f) << "input " << c.input << " overshot with " << s;
            previous = s;
        }
        EXPECT_NEAR(trace.back(), c.goal, 0.01f) << "input " << c.input << " after " << c.before;
        // Not a jump: a second in, the speed is still well short of the goal.
        EXPECT_GT(std::fabs(trace[50] - c.goal), 0.2f * std::fabs(c.goal - start)) << "input " << c.input;
    }
}

TEST(FighterFlight, AfterburnerLightsOnlyAtFullThrottleAfterTheWaitAndSpeedsTheClimbToTopSpeed) {
    struct Case {
        float input;
        float wait;
        float heldFor;
        bool afterburner;
    };
    // With a wait of 1 s, full throttle held for 0.5 s leaves the afterburner dark and 1.2 s
    // lights it. At 0.9 it stays dark even without a wait.
    const Case cases[] = {
        {1, 0, 0.1f, true},   {0.9f, 0, 2, false}, {0, 0, 2, false},
        {-1, 0, 2, false},    {1, 1, 0.5f, false}, {1, 1, 1.2f, true},
    };
    for (const Case& c : cases) {
        Flight f;
        f.flight->accelerate_Settings.thrustMinWait = c.wait;
        f.Hold(c.input, 0, 0, 0);
        f.Seconds(c.heldFor);
        EXPECT_EQ(f.flight->Get_AB(), c.afterburner) << c.input << " held " << c.heldFor << " s, wait " << c.wait;
    }

    auto speedAfter = [](float power) {
        Flight f;
        f.flight->accelerate_Settings.powerAfterBurnerR = power;
        f.Hold(1, 0, 0, 0);
        f.Seconds(1);
        return f.flight->Get_Speed_KMPH();
    };
    const float plain = speedAfter(1);
    // Both runs start from 600, so the gains are compared, not the speeds. If power 1 gained 300
    // km/h in the second, power 1.5 would have to gain more than 390.
    EXPECT_GT(speedAfter(1.5f) - 600, 1.3f * (plain - 600));

    Flight f;
    f.Hold(1, 0, 0, 0);
    f.Seconds(1);
    f.Hold(0.5f, 0, 0, 0);
    f.Seconds(0.1f);
    EXPECT_FALSE(f.flight->Get_AB()) << "easing off the throttle puts the afterburner out";
}

TEST(FighterFlight, ThrottleBrakeEventCarriesTheCurrentAmountsEveryPhysicsStep) {
    struct Case {
        float input, throttle, brake;
    };
    // One signed stick is split by its sign: -0.4 arrives as throttle 0 and brake 0.4, and the two
    // are never above zero together.
    const Case cases[] = {{0.6f, 0.6f, 0}, {-0.4f, 0, 0.4f}, {0, 0, 0}, {1, 1, 0}, {-1, 0, 1}};
    for (const Case& c : cases) {
        Flight f;
        std::vector<std::pair<float, float>> seen;
        f.flight->Throttle_Brake_Event.Subscribe([&](float t, float b) { seen.emplace_back(t, b); });
        f.Hold(c.input, 0, 0, 0);
        f.t.Frames(10);
        // One physics step runs per frame, so ten frames must raise exactly ten events, even when
        // the stick is centred.
        ASSERT_EQ(seen.size(), 10u);
        EXPECT_FLOAT_EQ(seen.back().first, c.throttle) << c.input;
        EXPECT_FLOAT_EQ(seen.back().second, c.brake) << c.input;
        EXPECT_FLOAT_EQ(f.flight->controls().throttle, c.throttle);
        EXPECT_FLOAT_EQ(f.flight->controls().brake, c.brake);
    }
}

TEST(FighterFlight, SticksTurnTheAircraftTheWayTheirSignsSay) {
    struct Case {
        const char* what;
        float yaw, pitch, roll;
        // A plain function pointer, which the lambdas below can turn into only as long as they
        // capture nothing.
        Vec3 (*measure)(Flight&);  // a value whose sign tells the turn
        float sign;
    };
    // The first value is the slope of the nose and the second the height gained over the 1000 m
    // start. The other two measures leave the second at zero, which skips the altitude check for
    // them.
    auto noseHeight = [](Flight& f) { return Vec3(f.tr().forward().y, f.tr().position().y - 1000, 0); };
    auto noseSide = [](Flight& f) { return Vec3(f.tr().forward().x, 0, 0); };
    auto rightWingHeight = [](Flight& f) { return Vec3(f.tr().right().y, 0, 0); };
    const Case cases[] = {
        {"pitch up lifts the nose and climbs", 0, 1, 0, noseHeight, 1},
        {"pitch down lowers the nose and dives", 0, -1, 0, noseHeight, -1},
        {"yaw right turns the nose right", 1, 0, 0, noseSide, 1},
        {"yaw left turns the nose left", -1, 0, 0, noseSide, -1},
        // The input sources send J (the left key) as a positive roll: the left wing drops.
        {"positive roll banks left", 0, 0, 1, rightWingHeight, 1},
        {"negative roll banks right", 0, 0, -1, rightWingHeight, -1},
    };
    for (const Case& c : cases) {
        Flight f;
        f.Hold(0, c.yaw, c.pitch, c.roll);
        f.Seconds(0.5f);
        const Vec3 m = c.measure(f);
        // The sign folds left and right, or up and down, into one comparison. A direction
        // component of 0.05 is a turn of about 3 degrees.
        EXPECT_GT(m.x * c.sign, 0.05f) << c.what;
        if (m.y != 0) {
            EXPECT_GT(m.y * c.sign, 1.0f) << c.what << " (altitude)";
        }
    }
}

TEST(FighterFlight, KeysFlyTheAircraftTheWayTheKeyboardLayoutSays) {
    struct Case {
        sf::KeyCode key;
        const char* what;
        float (*measure)(Flight&);  // positive when the aircraft did what the key says
    };
    // The speed measures carry their own margin: with the 0.05 asked for below, W must bring the
    // speed above 690 km/h and S below 510.
    const Case cases[] = {
        {sf::KeyCode::J, "J banks left", [](Flight& f) { return f.tr().right().y; }},
        {sf::KeyCode::L, "L banks right", [](Flight& f) { return -f.tr().right().y; }},
        {sf::KeyCode::I, "I lifts the nose", [](Flight& f) { return f.tr().forward().y; }},
        {sf::KeyCode::K, "K lowers the nose", [](Flight& f) { return -f.tr().forward().y; }},
        {sf::KeyCode::D, "D turns right", [](Flight& f) { return f.tr().forward().x; }},
        {sf::KeyCode::A, "A turns left", [](Flight& f) { return -f.tr().forward().x; }},
        {sf::KeyCode::W, "W speeds up", [](Flight& f) { return f.flight->Get_Speed_KMPH() / 600 - 1.1f; }},
        {sf::KeyCode::S, "S slows down", [](Flight& f) { return 0.9f - f.flight->Get_Speed_KMPH() / 600; }},
    };
    for (const Case& c : cases) {
        Flight f;
        auto* keyboard = f.aircraft->AddComponent<FighterHardwareInputSystem>();
        keyboard->ActiveHardwareInput(true);
        // Only the press is posted, so the key counts as held for the whole second.
        f.t->System<sf::InputSystem>().Post(sf::InputEvent::KeyChange(c.key, true));
        for (int i = 0; i < 50; ++i) {  // a second, with the stick values passed on each frame
            // The test itself carries the values from the keyboard component to the flight system.
            // Without this copy the keys would have no effect on the aircraft here.
            f.Hold(keyboard->SpeedControlInput, keyboard->YawInput, keyboard->PitchInput, keyboard->RollInput);
            f.t.Frames(1);
        }
        EXPECT_GT(c.measure(f), 0.05f) << c.what;
    }
}

TEST(FighterFlight, PitchingDownTurnsAtPitchUpToDownOfThePitchUpRate) {
    auto noseAfterHalfSecond = [](float pitch, float ratio) {
        Flight f;
        f.flight->rotate_Settings.pitchUpToDownR = ratio;
        f.flight->speed_Settings.attitudeSpeedR = 0;  // both at the same speed
        f.Hold(0, 0, pitch, 0);
        f.Seconds(0.5f);
        return f.NoseAngle();
    };
    for (float ratio : {0.8f, 0.5f}) {
        const float up = noseAfterHalfSecond(1, ratio);
        const float down = noseAfterHalfSecond(-1, ratio);
        // Makes sure the nose really moved before its angle is used as a divisor.
        ASSERT_GT(up, 5);
        // With a ratio of 0.5, a pull that lifts the nose 20 degrees must be matched by a push
        // that lowers it 10.
        EXPECT_NEAR(-down / up, ratio, 0.01f) << ratio;
    }
}

TEST(FighterFlight, TurnAuthorityIsSmallNearMinimumSpeedHighestAtCornerSpeedAndALittleLessAtTop) {
    // Made without a world or an object, since the rates are worked out from the settings and the
    // speed passed in.
    FighterFlightSystem flight;
    const Vec3 slow = flight.RotationRatesAt(150);
    const Vec3 corner = flight.RotationRatesAt(900);
    const Vec3 top = flight.RotationRatesAt(2850);
    // The axes are pitch in x, yaw in y and roll in z.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LT(slow[axis], 0.4f * corner[axis]) << axis;
        EXPECT_LT(top[axis], corner[axis]) << axis;
        EXPECT_GT(top[axis], 0.6f * corner[axis]) << axis;
    }
    // A jet rolls fastest, pitches next and yaws slowest.
    EXPECT_GT(corner.z, corner.x);
    EXPECT_GT(corner.x, corner.y);

    // These are twice, half and twice the defaults, which are therefore 8.5, 8 and 6.5. If a
    // default changes, the factors expected below no longer fit.
    flight.rotate_Settings.addRotR = {17, 4, 13};
    const Vec3 scaled = flight.RotationRatesAt(900);
    EXPECT_FLOAT_EQ(scaled.x, 2 * corner.x);
    EXPECT_FLOAT_EQ(scaled.y, 0.5f * corner.y);
    EXPECT_FLOAT_EQ(scaled.z, 2 * corner.z);

    // And in flight: the same pull lifts the nose much less at minimum speed.
    auto pullAt = [](float speed) {
        Flight f;
        // With minimum and cruising set alike the speed holds during the pull, because the climb
        // cannot take it below the minimum. The two runs then differ by their speed alone.
        f.flight->speed_Settings.speedCruising = speed;
        f.flight->speed_Settings.speedMin = speed;
        f.Hold(0, 0, 1, 0);
        f.Seconds(0.3f);
        return f.NoseAngle();
    };
    EXPECT_LT(pullAt(150), 0.5f * pullAt(900));
}

TEST(FighterFlight, AtLowSpeedTheNoseDropsGentlyWhileAtCruisingItHolds) {
    struct Case {
        float speed;
        float minDrop, maxDrop;  // degrees below the horizon after three seconds
    };
    // Hands off for three seconds, 600 and 900 must keep the nose within a hundredth of a degree,
    // while 150 must lose between 5 and 30 degrees.
    const Case cases[] = {{600, 0, 0.01f}, {900, 0, 0.01f}, {150, 5, 30}};
    for (const Case& c : cases) {
        Flight f;
        f.flight->speed_Settings.speedMin = c.speed;
        f.flight->speed_Settings.speedCruising = c.speed;
        f.Seconds(3);
        const float drop = -f.NoseAngle();
        EXPECT_GE(drop, c.minDrop) << c.speed;
        EXPECT_LE(drop, c.maxDrop) << c.speed;
    }
}

TEST(FighterFlight, ABankedAircraftTurnsIntoItsBank) {
    for (float bank : {30.0f, -30.0f}) {  // positive: left wing down
        Flight f(sf::math::Euler(0, 0, bank));
        f.Seconds(2);
        // A left bank is positive and a left turn makes the nose's x negative, so turning into the
        // bank gives a negative product either way. At 30 degrees of bank, x needs to pass only
        // about 0.0003, so this tests the direction more than the amount.
        EXPECT_LT(f.tr().forward().x * bank, -0.01f) << bank;
    }
}

TEST(FighterFlight, ClimbingCostsSpeedDivingGainsItWithinTheLimitsAndLevellingOffGivesCruiseBack) {
    struct Case {
        float climb;     // degrees, held
        float throttle;  // the speed stick
        float low, high; // km/h after eight seconds
    };
    const Case cases[] = {
        {90, 0, 150, 160},    // a vertical climb on cruising throttle bleeds to the minimum
        {30, 0, 350, 420},    // a shallow climb costs some
        {0, 0, 600, 600},     // level: cruising
        {-30, 0, 780, 850},   // a shallow dive gains
        {-90, 0, 1000, 1080}, // straight down gains most, toward cruising plus its share
        {-90, 1, 2700, 2850}, // full throttle straight down: near the maximum, never past it
        {90, 1, 2100, 2300},  // full throttle straight up still climbs fast
    };
    for (const Case& c : cases) {
        Flight f;
        // A negative angle about x lifts the nose, hence the minus sign on the climb.
        const sf::Quat attitude = sf::math::Euler(-c.climb, 0, 0);
        f.Hold(c.throttle, 0, 0, 0);
        float previous = f.flight->speed_Settings.speedCruising;  // where it starts
        for (int frame = 0; frame < 400; ++frame) {
            // Set again before every frame, because the model turns the nose by itself at low
            // speed and the climb angle would drift away from the one being tested.
            f.tr().SetRotation(attitude);  // the pilot holds the attitude
            f.t.Frames(1);
            const float speed = f.flight->Get_Speed_KMPH();
            ASSERT_GE(speed, f.flight->speed_Settings.speedMin) << c.climb;
            ASSERT_LE(speed, f.flight->speed_Settings.speedMax) << c.climb;
            // Left out at full throttle, where the speed may rise even in a climb because the
            // throttle outweighs the attitude.
            if (c.throttle == 0) {
                // Only ever toward where the attitude takes it, no swinging.
                ASSERT_GE((speed - previous) * -c.climb, -1e-3f) << c.climb << " at frame " << frame;
            }
            previous = speed;
        }
        // The level case has 600 as both bounds, so it must hold cruising speed exactly.
        EXPECT_GE(previous, c.low) << c.climb << " with throttle " << c.throttle;
        EXPECT_LE(previous, c.high) << c.climb << " with throttle " << c.throttle;

        // Level again with the stick centred: back to cruising.
        f.Hold(0, 0, 0, 0);
        // A thousand frames are 20 seconds. The attitude is held level throughout, so only the
        // easing back to cruising is seen.
        for (int frame = 0; frame < 1000; ++frame) {
            f.tr().SetRotation(sf::math::Identity);
            f.t.Frames(1);
        }
        EXPECT_NEAR(f.flight->Get_Speed_KMPH(), 600, 0.5f) << c.climb;
    }
}

// The bank angle: positive with the left wing down.
float Bank(Flight& f) {
    // Using the wing and the roof together keeps the angle right past 90 degrees. A 30 degree left
    // bank has 0.5 and 0.87 here. Beyond 180 the sign flips, so a test must not roll further than
    // that between readings.
    return std::atan2(f.tr().right().y, f.tr().up().y) * sf::math::Rad2Deg;
}

TEST(FighterFlight, ARollStopsNearWhereTheKeyOrFingerLetGo) {
    struct Case {
        const char* what;
        bool keyboard;  // the J/L keys (which ease back), or a touch stick (drops to zero)
        float direction;
        float speed;    // held as minimum and cruising
    };
    const Case cases[] = {
        {"J at cruising speed", true, 1, 600},
        {"L at cruising speed", true, -1, 600},
        {"J at corner speed, the fastest roll", true, 1, 900},
        {"touch stick at corner speed", false, -1, 900},
        {"touch stick at top speed", false, 1, 2850},
    };
    for (const Case& c : cases) {
        Flight f;
        // Both speeds are set alike so that the roll rate, which depends on speed, is the one
        // named in the case.
        f.flight->speed_Settings.speedMin = c.speed;
        f.flight->speed_Settings.speedCruising = c.speed;
        auto* keyboard = f.aircraft->AddComponent<FighterHardwareInputSystem>();
        keyboard->ActiveHardwareInput(true);
        auto& input = f.t->System<sf::InputSystem>();
        const sf::KeyCode key = c.direction > 0 ? sf::KeyCode::J : sf::KeyCode::L;
        auto fly = [&](bool held, int frames) {
            for (int i = 0; i < frames; ++i) {
                // For a key case the held flag plays no part: the roll comes from the keyboard
                // component, which eases it back after the release event. The touch stick jumps
                // from full to zero in one frame.
                const float roll = c.keyboard ? keyboard->RollInput : (held ? c.direction : 0.0f);
                f.Hold(0, 0, 0, roll);
                f.t.Frames(1);
            }
        };
        // Posted before flying, since the loop itself only reads the keyboard's values.
        if (c.keyboard) input.Post(sf::InputEvent::KeyChange(key, true));
        fly(true, 50);  // a second
        const float atRelease = Bank(f);
        EXPECT_GT(atRelease * c.direction, 45) << c.what << ": it rolls, " << atRelease;
        if (c.keyboard) input.Post(sf::InputEvent::KeyChange(key, false));
        fly(false, 50);
        const float settled = Bank(f);
        // Multiplied by the direction, a value below zero would mean the wings swung back after
        // the release.
        EXPECT_GE((settled - atRelease) * c.direction, 0) << c.what << ": no bounce back";
        // The keys are allowed more run-on because their value fades out, while the touch stick is
        // gone at once.
        EXPECT_LT(std::fabs(settled - atRelease), c.keyboard ? 8.0f : 5.0f)
            << c.what << ": released at " << atRelease << ", stopped at " << settled;
        // Half a second more shows that the roll has ended and was not merely slow when the
        // settled angle was read.
        fly(false, 25);
        EXPECT_NEAR(Bank(f), settled, 0.01f) << c.what << ": and stays there";
    }
}

TEST(FighterFlight, EasingTheRollStickSlowlyStillRollsAtTheStickRate) {
    Flight f;
    f.Hold(0, 0, 0, 1);
    f.Seconds(0.5f);
    // Half a stick over half a second: a hand easing off, not letting go.
    for (int i = 1; i <= 25; ++i) {
        // The stick gives up 0.02 a frame, from 1 down to 0.5. The steady decrease must not be
        // taken for a release, which would stop the roll early.
        f.Hold(0, 0, 0, 1 - 0.5f * i / 25.0f);
        f.t.Frames(1);
    }
    // Time for the rate to settle on the half stick before it is compared.
    f.Seconds(0.5f);
    // The full roll rate at cruising speed serves as the yardstick, so the expectation follows the
    // settings instead of a fixed number.
    const float full = f.flight->RotationRatesAt(600).z;
    EXPECT_NEAR(f.flight->controls().rot.z, 0.5f * full, 0.02f * full) << "half the stick, half the rate";
}

TEST(FighterFlight, ZeroMinimumAndCruisingLetTheAircraftStopAndRestoringThemFliesAgain) {
    Flight f;
    // Stopped in the air the nose drops; the speeds are checked without the dive's gain.
    f.flight->speed_Settings.attitudeSpeedR = 0;
    f.Seconds(1);
    f.flight->speed_Settings.speedMin = 0;
    f.flight->speed_Settings.speedCruising = 0;
    // A single frame is enough to show that the new limits already count, even though they were
    // changed in mid-flight.
    f.t.Frames(1);
    EXPECT_LT(f.flight->Get_Speed_KMPH(), 600) << "read at once, not at the next reset";
    f.Seconds(10);
    EXPECT_FLOAT_EQ(f.flight->Get_Speed_KMPH(), 0);
    const Vec3 before = f.tr().position();
    f.Seconds(1);
    // Without speed there is no travel along the ground, so x and z stay put while the height
    // still falls.
    EXPECT_NEAR(f.tr().position().x, before.x, 1e-4f);
    EXPECT_NEAR(f.tr().position().z, before.z, 1e-4f);
    EXPECT_LT(f.tr().position().y, before.y) << "with no speed the wings carry nothing";

    f.flight->speed_Settings.speedMin = 250;
    f.flight->speed_Settings.speedCruising = 400;
    f.Seconds(15);
    // Both new settings are tried in turn: a centred stick must settle at 400, and the full brake
    // after it at 250.
    EXPECT_NEAR(f.flight->Get_Speed_KMPH(), 400, 0.01f);
    f.Hold(-1, 0, 0, 0);
    f.Seconds(10);
    EXPECT_NEAR(f.flight->Get_Speed_KMPH(), 250, 0.01f);
}

TEST(FighterFlight, ThrustFollowsTheThrottleAndTheFlamesStartSpeedAndLifetimeFollowTheThrust) {
    struct Case {
        float input;
        float thrust;
        float flameShare;  // of full flame: an idling engine keeps a small one
    };
    // The share is 0.2 plus 0.8 times the thrust, so half thrust gives 0.6. Braking gives no
    // thrust and leaves the same small flame as a centred stick.
    const Case cases[] = {{1, 1, 1}, {0.5f, 0.5f, 0.6f}, {0, 0, 0.2f}, {-1, 0, 0.2f}};
    for (const Case& c : cases) {
        Flight f;
        auto* left = f.t->CreateObject("leftFlame", f.aircraft)->AddComponent<sf::ParticleEffect>();
        auto* right = f.t->CreateObject("rightFlame", f.aircraft)->AddComponent<sf::ParticleEffect>();
        left->main.startLifetime = sf::FloatRange(0.5f);
        // A range on one side and a single value on the other show that both ends are scaled: at a
        // share of 0.6, 0.4 to 0.8 becomes 0.24 to 0.48.
        right->main.startLifetime = sf::FloatRange(0.4f, 0.8f);
        f.flight->tailFlameArray = {left, right};
        f.flight->tailFlameMaxSpeed = 40;
        f.Hold(c.input, 0, 0, 0);
        // These are 400 steps. Lifetimes must be worked out from their starting values each time,
        // since scaling the previous result again would shrink them to nothing.
        f.Seconds(8);
        EXPECT_NEAR(f.flight->Get_Thrust(), c.thrust, 0.01f) << c.input;
        for (auto* flame : {left, right}) {
            EXPECT_NEAR(flame->main.startSpeed.min, 40 * c.flameShare, 0.05f) << c.input;
            // The start speed is set as one value for both ends, unlike the lifetime, which keeps
            // its spread.
            EXPECT_FLOAT_EQ(flame->main.startSpeed.max, flame->main.startSpeed.min);
        }
        EXPECT_NEAR(left->main.startLifetime.min, 0.5f * c.flameShare, 0.002f) << c.input;
        EXPECT_NEAR(right->main.startLifetime.min, 0.4f * c.flameShare, 0.002f) << c.input;
        EXPECT_NEAR(right->main.startLifetime.max, 0.8f * c.flameShare, 0.002f) << c.input;
    }

    // The flames flare as the throttle opens: a moment in, they are already well up.
    Flight f;
    auto* flame = f.t->CreateObject("flame", f.aircraft)->AddComponent<sf::ParticleEffect>();
    f.flight->tailFlameArray = {flame};
    f.Seconds(3);
    const float idle = flame->main.startSpeed.min;
    f.Hold(1, 0, 0, 0);
    f.Seconds(0.5f);
    EXPECT_GT(flame->main.startSpeed.min, idle + 10);
}

TEST(FighterFlight, EnginePitchFadesTowardMaxWithThrottleMinWithBrakeAndNeutralOtherwise) {
    struct Case {
        float input;
        float pitch;
    };
    // Half throttle lies half way from neutral to maximum: 1.2 + 0.5 * (1.5 - 1.2) = 1.35. Full
    // brake goes down to 1.0.
    const Case cases[] = {{1, 1.5f}, {-1, 1.0f}, {0, 1.2f}, {0.5f, 1.35f}};
    for (const Case& c : cases) {
        Flight f;
        f.t->System<sf::AudioSystem>().OpenSilent();
        auto* engine = f.t->CreateObject("engine", f.aircraft)->AddComponent<sf::AudioSource>();
        // Differs from neutral on purpose, so the 1.2 read after one frame must have been written
        // by the flight system.
        engine->pitch = 1;
        f.flight->engineSoundInfo.engineAudioSource = engine;
        f.t.Frames(1);
        EXPECT_FLOAT_EQ(engine->pitch, 1.2f) << "starts at neutral";
        f.Hold(c.input, 0, 0, 0);
        f.Seconds(0.5f);
        const float early = engine->pitch;
        EXPECT_FLOAT_EQ(early, f.flight->engineSoundInfo.CurrentPitch);
        // A centred stick has nothing to fade toward, so the checks for a fade in progress apply
        // to the other cases.
        if (c.pitch != 1.2f) {
            EXPECT_GT(std::fabs(early - 1.2f), 0.01f) << c.input << ": fading has begun";
            EXPECT_GT(std::fabs(c.pitch - early), 0.01f) << c.input << ": a fade, not a jump";
        }
        f.Seconds(20);
        EXPECT_NEAR(engine->pitch, c.pitch, 0.005f) << c.input;
    }
}

TEST(FighterFlight, ASwitchedOffEngineSoundStaysOffAndTheFlightGoesOn) {
    Flight f;
    f.t->System<sf::AudioSystem>().OpenSilent();
    auto* engine = f.t->CreateObject("engine", f.aircraft)->AddComponent<sf::AudioSource>();
    f.flight->engineSoundInfo.engineAudioSource = engine;
    f.Hold(1, 0, 0, 0);
    f.Seconds(0.5f);
    // The flight system still refers to this source and goes on stepping, but must not switch it
    // on again.
    engine->SetEnabled(false);
    f.Seconds(2);
    EXPECT_FALSE(engine->enabled());
    EXPECT_GT(f.flight->Get_Speed_KMPH(), 1000);
    // The same must hold when the whole object is switched off, not just its component.
    engine->object().SetActive(false);
    f.Seconds(0.5f);
    EXPECT_FALSE(engine->object().activeSelf());
}

TEST(FighterFlight, HighSpeedEffectRateAndAlphaFollowTheSpeedAboveCruising) {
    Flight f;
    auto* streaks = f.t->CreateObject("streaks", f.aircraft)->AddComponent<sf::ParticleEffect>();
    streaks->main.startColor = sf::ColorRange(sf::Color{1, 1, 1, 1});
    f.flight->highSpeedEffectInfo.highSpeedEffect = streaks;
    f.Seconds(1);
    // At cruising speed the level is zero, so neither rate nor alpha may show, although the colour
    // started fully opaque.
    EXPECT_NEAR(streaks->emission.rateOverTime.min, 0, 1e-4f);
    EXPECT_NEAR(streaks->main.startColor.min.a, 0, 1e-5f);
    f.Hold(1, 0, 0, 0);
    f.Seconds(4);
    const float part = streaks->emission.rateOverTime.min;
    EXPECT_GT(part, 1);
    EXPECT_LT(part, 14);
    // The full values are a rate of 15 and an alpha of 0.2. A rate of 7.5, half of full, must
    // therefore come with an alpha of 0.1.
    EXPECT_NEAR(streaks->main.startColor.max.a, 0.2f * part / 15, 1e-4f) << "rate and alpha share one level";
    f.Seconds(20);
    EXPECT_NEAR(streaks->emission.rateOverTime.max, 15, 0.01f);
    EXPECT_NEAR(streaks->main.startColor.min.a, 0.2f, 0.001f);
    EXPECT_FLOAT_EQ(streaks->main.startColor.min.r, 1) << "only the alpha changes";
    f.Hold(-1, 0, 0, 0);
    f.Seconds(20);
    EXPECT_NEAR(streaks->emission.rateOverTime.min, 0, 1e-3f) << "slow again: the streaks fade out";
}

TEST(FighterFlight, ReEnablingResetsTheFlightAndADisabledModelStaysPut) {
    Flight f;
    // Some yaw is held along with the throttle, so that a stick value left over after the reset
    // would show as a turn.
    f.Hold(1, 0.3f, 0, 0);
    f.Seconds(5);
    ASSERT_GT(f.flight->Get_Speed_KMPH(), 1000);
    f.flight->SetEnabled(false);
    const Vec3 parked = f.tr().position();
    f.Seconds(1);
    // An exact comparison, since a disabled model must not write the position at all.
    EXPECT_EQ(f.tr().position(), parked);
    f.flight->SetEnabled(true);
    // Read before any frame has run, so the reset must happen in the enabling itself and not on
    // the first step.
    EXPECT_FLOAT_EQ(f.flight->Get_Speed_KMPH(), 600);
    EXPECT_FALSE(f.flight->Get_AB());
    EXPECT_FLOAT_EQ(f.flight->Get_Thrust(), 0);
    const sf::Quat attitude = f.tr().rotation();
    f.Seconds(0.5f);
    EXPECT_LT(sf::math::Angle(attitude, f.tr().rotation()), 0.01f) << "the old stick values are gone";
    // The full throttle from before is gone as well, or the speed would have left cruising during
    // this half second.
    EXPECT_FLOAT_EQ(f.flight->Get_Speed_KMPH(), 600);
}

}  // namespace
}  // namespace game

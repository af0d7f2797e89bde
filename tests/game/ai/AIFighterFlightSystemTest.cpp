#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/fx/ParticleEffect.h"
#include "game/ai/AIFighterFlightSystem.h"
#include "support/TestWorld.h"

namespace game {
namespace {

namespace math = sf::math;
using sf::Quat;
using sf::Vec3;

constexpr float kStep = 0.02f;

// One AI fighter, one physics step a frame.
struct AIFlight {
    sf::test::TestWorld t{kStep};
    sf::SceneObject* fighter = nullptr;
    AIFighterFlightSystem* flight = nullptr;

    // Started unless asked not to: the start resets the command, so commands come after it.
    explicit AIFlight(const Vec3& start = {0, 1000, 0}, const Quat& attitude = math::Identity, bool started = true) {
        fighter = t->CreateObject("aiFighter");
        fighter->transform().SetPositionAndRotation(start, attitude);
        flight = fighter->AddComponent<AIFighterFlightSystem>();
        if (!started) return;
        t.Frames(1);
        fighter->transform().SetPositionAndRotation(start, attitude);
    }
    sf::Transform& tr() { return fighter->transform(); }
    void Command(float throttle, float roll, float pitch, float final, const Vec3& target) {
        flight->FlightSystemInterface(throttle, roll, pitch, final, target);
    }
    // Bank: the angle of the wings against the horizon, degrees.
    float Bank() { return std::asin(math::Clamp(tr().right().y, -1.0f, 1.0f)) * math::Rad2Deg; }
};

TEST(AIFighterFlight, FliesOntoAFixedPointFromAnyDirection) {
    struct Case {
        const char* name;
        Vec3 target;  // relative to the start, which flies along +z
    };
    const Case cases[] = {
        {"ahead right", {1500, 0, 2500}},  {"left, level", {-3000, 0, 0}},   {"above behind", {0, 1200, -2500}},
        {"steeply below", {800, -900, 600}}, {"dead behind", {0, 0, -3000}},   {"slightly below left", {-2500, -200, 300}},
    };
    for (const Case& c : cases) {
        AIFlight f({0, 2000, 0});
        const Vec3 target = f.tr().position() + c.target;
        f.Command(1, 1, 1, 1, target);
        float closest = 1e9f;
        for (int step = 0; step < 60 * 50 && closest > 15; ++step) {
            f.t.Frames(1);
            closest = std::min(closest, math::Distance(f.tr().position(), target));
        }
        EXPECT_LT(closest, 15.0f) << c.name;
        EXPECT_NEAR(math::Magnitude(f.tr().forward()), 1.0f, 1e-3f) << c.name;
    }
}

TEST(AIFighterFlight, RollsUntilTheTopFacesTheTargetThenPulls) {
    // A target to the right, level: a quarter roll at 300 deg/s takes 0.3 s before any pull.
    AIFlight f;
    const Vec3 start = f.tr().position();
    const Vec3 target = start + Vec3{2000, 0, 200};
    f.Command(0, 1, 1, 1, target);
    int rollSteps = 0;
    for (; rollSteps < 100; ++rollSteps) {
        const Vec3 nose = f.tr().forward();
        const float bank = std::fabs(f.Bank());
        f.t.Frames(1);
        const float turned = math::Angle(nose, f.tr().forward());
        const float banked = std::fabs(f.Bank()) - bank;
        if (turned > 0.01f) break;  // the pull has begun
        EXPECT_NEAR(banked, 6.0f, 0.05f) << "rolls at the roll rate, nose fixed, step " << rollSteps;
    }
    EXPECT_GE(rollSteps, 14);
    EXPECT_LE(rollSteps, 15);
    // Top toward the target, then the nose comes round about the wing at the pull rate.
    EXPECT_GT(glm::dot(f.tr().up(), math::Normalized(target - f.tr().position())), 0.95f);
    const Vec3 nose = f.tr().forward();
    f.t.Frames(1);
    EXPECT_NEAR(math::Angle(nose, f.tr().forward()), 150 * kStep, 0.05f);
}

TEST(AIFighterFlight, RollAndPullFactorsScaleTheirRatesAndARollFactorOfZeroNeverPulls) {
    struct Case {
        float roll, pitch;
        float rollPerStep;  // degrees of bank gained each step while rolling
    };
    const Case cases[] = {{0, 1, 0}, {0.5f, 1, 3}, {1, 0.5f, 6}};
    for (const Case& c : cases) {
        AIFlight f;
        const Vec3 target = f.tr().position() + Vec3{-1500, 300, 800};
        f.Command(0, c.roll, c.pitch, 1, target);
        f.t.Frames(1);
        EXPECT_NEAR(math::Angle(math::Identity, f.tr().rotation()), c.rollPerStep, 0.05f) << c.roll;
        if (c.roll == 0) {
            f.t.Seconds(5);
            EXPECT_LT(math::Angle(math::Forward, f.tr().forward()), 1e-3f) << "never rolls, so never pulls";
            EXPECT_NEAR(f.tr().position().z, 600 * 5.02f * 0.2777778f, 0.05f) << "straight on at cruise";
            continue;
        }
        f.t.Seconds(3);
        EXPECT_GT(glm::dot(f.tr().forward(), math::Normalized(target - f.tr().position())), 0.99f) << c.roll;
    }
}

TEST(AIFighterFlight, ATargetWellBelowIsReachedBellyFirstNeverInverted) {
    struct Case {
        const char* name;
        Vec3 target;
        bool bellyFirst;
    };
    // 45 deg below ahead: the belly already faces it, so the nose pushes down with wings level.
    // 10 deg below ahead: the top turns to it, half a roll about the nose, then a pull.
    // 45 deg below to the left: a roll that puts the belly toward it, less than a quarter.
    const Case cases[] = {
        {"below ahead", {0, -1000, 1000}, true},
        {"shallow below ahead", {0, -176, 1000}, false},
        {"below left", {-500, -1000, 1000}, true},
    };
    for (const Case& c : cases) {
        AIFlight f;
        const Vec3 target = f.tr().position() + c.target;
        f.Command(0, 1, 1, 1, target);
        float mostUpsideDown = 1;  // the lowest up.y seen on the way
        for (int step = 0; step < 50; ++step) {
            f.t.Frames(1);
            mostUpsideDown = std::min(mostUpsideDown, f.tr().up().y);
            const Vec3 toTarget = target - f.tr().position();
            const Vec3 across = math::ProjectOnPlane(toTarget, f.tr().forward());
            // While it still rolls or pulls (more than about 3 deg off the nose).
            if (c.bellyFirst && math::Magnitude(across) > 0.06f * math::Magnitude(toTarget)) {
                EXPECT_LT(glm::dot(f.tr().up(), math::Normalized(across)), 0.01f) << c.name << " step " << step;
            }
        }
        if (c.bellyFirst) {
            EXPECT_GT(mostUpsideDown, 0.3f) << c.name << ": never rolls inverted";
        } else {
            EXPECT_LT(mostUpsideDown, -0.9f) << c.name << ": rolls over to pull";
        }
        EXPECT_GT(glm::dot(f.tr().forward(), math::Normalized(target - f.tr().position())), 0.99f) << c.name;
    }
}

TEST(AIFighterFlight, HalfARollTurnsAboutTheNoseOnly) {
    // Slightly below dead ahead: the top faces exactly away, and half a turn has no shortest
    // axis; whatever the heading, the nose must stay put until the roll is done.
    for (float heading : {0.0f, 90.0f, 45.0f, -135.0f}) {
        const Quat attitude = math::Euler(0, heading, 0);
        AIFlight f({0, 1000, 0}, attitude);
        const Vec3 nose = f.tr().forward();
        const Vec3 target = f.tr().position() + nose * 1000.0f + Vec3{0, -100, 0};
        f.Command(0, 1, 1, 1, target);
        for (int step = 0; step < 29; ++step) {
            f.t.Frames(1);
            ASSERT_LT(math::Angle(nose, f.tr().forward()), 0.05f) << heading << " step " << step;
        }
        f.t.Frames(3);
        EXPECT_LT(f.tr().up().y, -0.99f) << heading;
        EXPECT_GT(math::Angle(nose, f.tr().forward()), 1.0f) << heading << ": pulls once inverted";
    }
}

TEST(AIFighterFlight, ATargetNearTheNoseOrTheTailLineOnlyAligns) {
    struct Case {
        const char* name;
        float offAxis;  // degrees from the nose
        float final;
    };
    const Case cases[] = {{"2 deg off the nose", 2, 1}, {"2 deg off the tail", 178, 0.5f}, {"2 deg off, no factor", 2, 0}};
    for (const Case& c : cases) {
        AIFlight f;
        const Vec3 dir = math::AngleAxis(c.offAxis, math::Right) * math::Forward;  // below the nose line
        const Vec3 target = f.tr().position() + dir * 5000.0f;
        f.Command(0, 1, 1, c.final, target);
        const Vec3 nose = f.tr().forward();
        f.t.Frames(1);
        const float rate = c.final * 150 * kStep;
        EXPECT_NEAR(math::Angle(nose, f.tr().forward()), std::min(rate, c.offAxis), 0.02f) << c.name;
        // A roll step would bank 6 deg; turning onto look(D) the long way round banks a trace.
        EXPECT_NEAR(f.Bank(), 0, 0.1f) << c.name << ": no roll";
    }
}

TEST(AIFighterFlight, ACommandToItsOwnPositionHoldsTheAttitude) {
    // No direction to turn to: it must not swing toward some default orientation either.
    const Quat attitude = math::Euler(-10, 70, 20);
    AIFlight f({0, 1000, 0}, attitude);
    f.Command(0, 1, 1, 1, f.tr().position());
    f.t.Frames(1);
    EXPECT_LT(math::Angle(attitude, f.tr().rotation()), 1e-3f);
    EXPECT_NEAR(math::Distance(f.tr().position(), Vec3{0, 1000, 0}), 600 * 0.2777778f * kStep, 1e-3f);
}

TEST(AIFighterFlight, ThrottleSignPicksTheSpeedGoalAndRate) {
    struct Case {
        float throttle;
        float start;  // km/h
        float goal;
        float rate;  // per second
    };
    const Case cases[] = {
        {0.01f, 600, 2000, 0.5f}, {1, 600, 2000, 0.5f}, {-0.3f, 600, 150, 1}, {0, 1200, 600, 0.75f}, {0, 300, 600, 0.75f},
    };
    for (const Case& c : cases) {
        AIFlight f({0, 1000, 0}, math::Identity, false);
        // A reset starts at cruising speed: the case's start speed, then back to 600 to aim at.
        f.flight->flightCruisingSpeed = c.start;
        f.t.Frames(1);  // started, no command: holds its speed
        ASSERT_FLOAT_EQ(f.flight->currentFlightSpeed(), c.start);
        f.flight->flightCruisingSpeed = 600;
        f.Command(c.throttle, 0, 0, 0, f.tr().position() + Vec3{0, 0, 1e5f});

        const Vec3 before = f.tr().position();
        f.t.Frames(1);
        const float expected = c.start + (c.goal - c.start) * c.rate * kStep;
        EXPECT_NEAR(f.flight->currentFlightSpeed(), expected, 1e-3f) << c.throttle << " from " << c.start;
        // Metres moved this step: the new speed in km/h times 0.2777778.
        EXPECT_NEAR(math::Distance(before, f.tr().position()), expected * 0.2777778f * kStep, 1e-3f);
    }
}

TEST(AIFighterFlight, AFighterFasterThanANewMaximumEasesDownToIt) {
    AIFlight f;
    f.Command(1, 0, 0, 0, f.tr().position() + Vec3{0, 0, 1e6f});
    f.t.Seconds(10);
    ASSERT_GT(f.flight->currentFlightSpeed(), 1900);
    f.flight->flightMaxSpeed = 900;  // as an easier difficulty sets it
    float previous = f.flight->currentFlightSpeed();
    for (int step = 0; step < 800; ++step) {
        f.t.Frames(1);
        ASSERT_LT(f.flight->currentFlightSpeed(), previous);
        ASSERT_GE(f.flight->currentFlightSpeed(), 900);
        previous = f.flight->currentFlightSpeed();
    }
    EXPECT_NEAR(previous, 900, 1);
}

TEST(AIFighterFlight, WithoutACommandItHoldsItsAttitudeAtCruisingSpeed) {
    const Quat attitude = math::Euler(-20, 35, 15);
    AIFlight f({0, 1000, 0}, attitude, false);
    const Vec3 forward = f.tr().forward();
    f.t.Frames(1);
    EXPECT_LT(math::Angle(attitude, f.tr().rotation()), 1e-3f);
    const Vec3 moved = f.tr().position() - Vec3{0, 1000, 0};
    EXPECT_NEAR(math::Distance(moved, forward * (600 * 0.2777778f * kStep)), 0, 1e-3f);

    // A pooled fighter coming back is reset the same way, whatever it did before.
    f.Command(1, 1, 1, 1, Vec3{5000, 0, 0});
    f.t.Seconds(2);
    f.fighter->SetActive(false);
    f.fighter->SetActive(true);
    EXPECT_FLOAT_EQ(f.flight->currentFlightSpeed(), 600);
    EXPECT_EQ(f.flight->controls().rollRotationControl, 0);
    const Quat held = f.tr().rotation();
    f.t.Frames(5);
    EXPECT_LT(math::Angle(held, f.tr().rotation()), 1e-3f);
}

TEST(AIFighterFlight, FreeFlightLevelsOnItsHeadingAndEasesToCruise) {
    const float r = std::sqrt(0.5f);
    struct Case {
        const char* name;
        Quat attitude;
        Vec3 heading;  // the level heading it settles on (zero: any; banked levelling swings it)
    };
    const Case cases[] = {
        {"climbing banked", math::Euler(-40, 60, 70), {0, 0, 0}},
        {"diving, nearly inverted", math::Euler(30, -120, -150), {0, 0, 0}},
        {"climbing, wings level", math::Euler(-30, 60, 0), math::Euler(0, 60, 0) * math::Forward},
        // Straight up or down has no heading: it levels back the way it came.
        {"straight up", math::LookRotation(math::Up, {-r, 0, -r}), {r, 0, r}},
        {"straight down", math::LookRotation(math::Down, {1, 0, 0}), {1, 0, 0}},
    };
    for (const Case& c : cases) {
        AIFlight f({0, 2000, 0}, c.attitude);
        f.Command(1, 0, 0, 0, {0, 0, 0});  // gains speed, no turn
        f.t.Seconds(1);
        ASSERT_LT(math::Angle(c.attitude, f.tr().rotation()), 1e-3f) << c.name;
        const float fast = f.flight->currentFlightSpeed();
        f.flight->FlightSystemInterface(true);
        f.t.Frames(1);
        EXPECT_NEAR(f.flight->currentFlightSpeed(), fast + (600 - fast) * 0.5f * kStep, 1e-2f) << c.name;
        f.t.Seconds(3);
        EXPECT_NEAR(f.tr().forward().y, 0, 1e-3f) << c.name;
        EXPECT_NEAR(f.tr().right().y, 0, 1e-3f) << c.name;
        EXPECT_GT(f.tr().up().y, 0.999f) << c.name;
        if (math::Magnitude(c.heading) > 0) {
            EXPECT_LT(math::Angle(c.heading, f.tr().forward()), 0.5f) << c.name;
        }
        EXPECT_TRUE(f.flight->freeFlight());
    }
}

// Two flames sharing the template's material and an engine sound.
struct EngineFighter : AIFlight {
    sf::ParticleEffect* flames[2] = {};
    sf::AudioSource* engine = nullptr;
    const sf::Color tint{0.9f, 0.5f, 0.2f, 0.7f};
    const sf::Color start{1, 0.8f, 0.4f, 1};

    EngineFighter() : AIFlight({0, 1000, 0}, math::Identity, false) {
        t->System<sf::AudioSystem>().OpenSilent();
        const sf::MaterialPtr shared = sf::Material::Create("Particles/Additive");
        shared->SetColor("_TintColor", tint);
        for (auto*& fx : flames) {
            fx = t->CreateObject("flame", fighter)->AddComponent<sf::ParticleEffect>();
            fx->renderer.material = shared;
            fx->main.startColor = start;
            flight->tailFlames.push_back({fx});
        }
        engine = t->CreateObject("engine", fighter)->AddComponent<sf::AudioSource>();
        flight->engineSoundInfo.engineAudioSource = engine;
    }
};

TEST(AIFighterFlight, FlamesFlareWithPositiveThrottleAndFadeOtherwise) {
    EngineFighter f;
    const sf::MaterialPtr shared = f.flames[0]->renderer.material;
    f.t.Frames(1);
    EXPECT_NE(f.flames[0]->renderer.material, shared) << "each fighter fades its own flames";
    EXPECT_NE(f.flames[0]->renderer.material, f.flames[1]->renderer.material);

    const Vec3 far{0, 1000, 1e6f};
    struct Phase {
        float throttle;
        bool free;
        float speedGoal, speedRate, alphaGoal, alphaRate;
    };
    const Phase phases[] = {
        {1, false, 35, 10, 1, 1}, {0.2f, true, 0, 1, 0, 5}, {1, false, 35, 10, 1, 1}, {0, false, 0, 1, 0, 5},
        {1, false, 35, 10, 1, 1}, {-1, false, 0, 1, 0, 5},
    };
    const float dt = f.t.frameTime();
    for (const Phase& p : phases) {
        f.Command(p.throttle, 0, 0, 0, far);
        if (p.free) f.flight->FlightSystemInterface(true);
        for (int frame = 0; frame < 20; ++frame) {
            const float speed = f.flight->tailFlameCurrentSpeed();
            const float alpha = f.flight->tailMaterialCurrentAlpha();
            f.t.Frames(1);
            ASSERT_NEAR(f.flight->tailFlameCurrentSpeed(), speed + (p.speedGoal - speed) * p.speedRate * dt, 1e-4f);
            ASSERT_NEAR(f.flight->tailMaterialCurrentAlpha(), alpha + (p.alphaGoal - alpha) * p.alphaRate * dt, 1e-4f);
        }
        for (sf::ParticleEffect* fx : f.flames) {
            EXPECT_TRUE(fx->main.startSpeed.isConstant());
            EXPECT_FLOAT_EQ(fx->main.startSpeed.min, f.flight->tailFlameCurrentSpeed());
            EXPECT_EQ(fx->main.startColor.min, f.start);
            const sf::Color c = fx->renderer.material->GetColor("_TintColor");
            EXPECT_EQ((sf::Color{c.r, c.g, c.b, 1}), (sf::Color{f.tint.r, f.tint.g, f.tint.b, 1}));
            EXPECT_FLOAT_EQ(c.a, f.flight->tailMaterialCurrentAlpha());
        }
    }
    EXPECT_EQ(shared->GetColor("_TintColor"), f.tint) << "the template's material is left alone";
}

TEST(AIFighterFlight, EnginePitchFollowsTheThrottleSign) {
    EngineFighter f;
    f.t.Frames(1);
    EXPECT_FLOAT_EQ(f.engine->pitch, 1.2f);
    struct Phase {
        float throttle;
        bool free;
        float goal, rate;
    };
    const Phase phases[] = {{0.5f, false, 1.5f, 1}, {-0.5f, false, 1.0f, 2}, {0, false, 1.2f, 1}, {-1, true, 1.2f, 1},
                            {1, false, 1.5f, 1}};
    const float dt = f.t.frameTime();
    for (const Phase& p : phases) {
        f.Command(p.throttle, 0, 0, 0, {0, 1000, 1e6f});
        if (p.free) f.flight->FlightSystemInterface(true);
        for (int frame = 0; frame < 30; ++frame) {
            const float pitch = f.flight->engineSoundInfo.CurrentPitch;
            f.t.Frames(1);
            ASSERT_NEAR(f.flight->engineSoundInfo.CurrentPitch, pitch + (p.goal - pitch) * p.rate * dt, 1e-5f)
                << p.throttle;
            ASSERT_FLOAT_EQ(f.engine->pitch, f.flight->engineSoundInfo.CurrentPitch);
        }
    }
    // A fighter without flames or an engine sound flies all the same.
    AIFlight bare;
    bare.Command(1, 1, 1, 1, {0, 1000, 1e5f});
    bare.t.Frames(10);
    EXPECT_GT(bare.flight->tailFlameCurrentSpeed(), 0);
}

}  // namespace
}  // namespace game

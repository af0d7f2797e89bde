/*
 * Flies the aircraft as a rigid body in the physics world and compares what the body does with
 * what the flight model reports. Each test builds its own ground, aircraft and body, sets speeds
 * or sticks on the flight system, steps the world and then reads the position, the rotation and
 * the collision count. Speed settings and stick values stay in force until they are replaced, so
 * one call covers all the steps after it. The cases cover free flight, turning, a dive into the
 * ground, and a stop on the runway followed by a take-off.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterRigidbodyHandler.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::Vec3;

// An aircraft with a box for its shape and the body the handler gives it, over a flat ground.
struct BodyFlight {
    // Every frame is 0.02 s, the figure the distance sum below uses for one step.
    sf::test::TestWorld t{0.02f};
    sf::SceneObject* aircraft = nullptr;
    sf::SceneObject* ground = nullptr;
    FighterFlightSystem* flight = nullptr;
    sf::RigidBody* body = nullptr;
    int collisions = 0;

    BodyFlight(const Vec3& start, const sf::Quat& attitude) {
        ground = t->CreateObject("ground");
        ground->SetTag("Terrain");
        // The box is 10 m high and centred at -5, so its top face lies at height zero and heights
        // can be read as metres above the ground.
        ground->transform().SetPosition({0, -5, 0});
        ground->AddComponent<sf::BoxCollider>()->SetSize({4000, 10, 4000});

        aircraft = t->CreateObject("aircraft");
        aircraft->transform().SetPositionAndRotation(start, attitude);
        aircraft->AddComponent<sf::BoxCollider>()->SetSize({10, 2, 14});
        flight = aircraft->AddComponent<FighterFlightSystem>();
        auto* handler = aircraft->AddComponent<FighterRigidbodyHandler>();
        // This call comes before the body pointer is read from the handler on the next line. The
        // collider is already in place by then.
        handler->SetRigidbodyData();
        body = handler->fighterRigi.get();
        // The handler keeps this pointer, so a BodyFlight must stay where it was built.
        flight->Collision_Event.Subscribe([this] { ++collisions; });
    }
    sf::Transform& tr() { return aircraft->transform(); }
};

TEST(FighterFlightBody, FliesThroughItsBodyAtExactlyTheModelsSpeedDespiteDragAndGravity) {
    struct Case {
        float speed;  // km/h, held as both minimum and cruising speed
        float pitch;  // degrees of climb
    };
    const Case cases[] = {{600, 0}, {1500, 0}, {600, 20}, {900, -10}};
    for (const Case& c : cases) {
        BodyFlight f({0, 1500, 0}, sf::math::Euler(-c.pitch, 0, 0));
        f.flight->speed_Settings.speedMin = c.speed;
        f.flight->speed_Settings.speedCruising = c.speed;
        f.t.Seconds(0.5f);
        const Vec3 before = f.body->position();
        // The model's own speed, step by step (a dive adds to it).
        float metres = 0;
        for (int step = 0; step < 100; ++step) {
            // The speed is read before each step and turned from km/h into metres for 0.02 s: 600
            // km/h is 166.7 m/s, or 3.33 m a step and about 333 m over the hundred steps.
            metres += f.flight->Get_Speed_KMPH() / 3.6f * 0.02f;
            f.t.Frames(1);
        }
        const Vec3 moved = f.body->position() - before;
        const float rad = c.pitch * sf::math::Deg2Rad;
        EXPECT_NEAR(moved.z, metres * std::cos(rad), 0.01f * metres) << c.speed << " at " << c.pitch;
        // Two seconds of uncancelled gravity would pull the body down by nearly 20 m, far outside
        // this half metre.
        EXPECT_NEAR(moved.y, metres * std::sin(rad), 0.5f) << c.speed << " at " << c.pitch;
        EXPECT_NEAR(moved.x, 0, 0.05f);
        EXPECT_NEAR(sf::math::Magnitude(f.flight->Get_Velocity_KMPH()), f.flight->Get_Speed_KMPH(),
                    0.01f * c.speed);
        EXPECT_GE(f.flight->Get_Speed_KMPH(), c.speed - 0.01f) << "never below the speed held as the minimum";
        EXPECT_EQ(f.collisions, 0);
    }
}

TEST(FighterFlightBody, TheBodyTurnsAsTheSticksSay) {
    BodyFlight f({0, 1500, 0}, sf::math::Identity);
    f.flight->FlightSystemInterface(0, 0, 1, 0);
    f.t.Seconds(0.5f);
    EXPECT_GT((f.body->rotation() * sf::math::Forward).y, 0.1f);
    // This call replaces all four inputs, so the pitch is let go as the roll begins.
    f.flight->FlightSystemInterface(0, 0, 0, 1);
    f.t.Seconds(0.3f);
    EXPECT_GT((f.body->rotation() * sf::math::Right).y, 0.1f) << "positive roll banks left";
}

TEST(FighterFlightBody, DivingIntoTheGroundRaisesTheCollisionEventOnceAndDoesNotPassThrough) {
    BodyFlight f({0, 60, 0}, sf::math::Euler(30, 0, 0));  // nose 30 degrees down
    f.t->System<sf::AudioSystem>().OpenSilent();
    auto* crash = f.t->CreateObject("crashSound", f.aircraft)->AddComponent<sf::AudioSource>();
    // With this off, a source found playing at the end was started by the crash.
    crash->playOnEnable = false;
    // Three seconds of sound outlast the two-second run, so the source is still playing when it is
    // checked.
    crash->clip = sf::AudioClip::FromFloats("crash", 1, 48000, std::vector<float>(48000 * 3, 0.5f));
    f.flight->collisionSoundInfo.collisionAudioSource = crash;
    std::vector<float> seenAt;
    f.flight->Collision_Event.Subscribe([&] { seenAt.push_back(f.tr().position().y); });
    f.t.Seconds(2);
    ASSERT_EQ(seenAt.size(), 1u);
    EXPECT_EQ(f.collisions, 1);
    // The lowest corner of the box touches first, 4.4 m below the centre at this attitude.
    EXPECT_LT(seenAt[0], 4.4f) << "raised on touching the ground, not before";
    // At 600 km/h and 30 degrees down the aircraft sinks about 1.7 m a step, so contact may be
    // noticed that much late, near 2.7 m. The bound leaves some room below that.
    EXPECT_GT(seenAt[0], 2.0f);
    // Without the ground, two seconds of this dive would end more than 100 m below it.
    EXPECT_GT(f.body->position().y, -1.0f) << "the ground stops the aircraft";
    EXPECT_TRUE(crash->isPlaying()) << "the crash is heard";
}

TEST(FighterFlightBody, WithZeroMinimumAndCruisingItComesToRestOnTheRunwayAndFliesOffAgain) {
    // The box is 2 m high, so at 1.5 m its underside starts half a metre above the runway and at
    // rest its centre sits at 1 m.
    BodyFlight f({0, 1.5f, 0}, sf::math::Identity);
    f.ground->SetTag("Runway");
    f.flight->speed_Settings.speedMin = 0;
    f.flight->speed_Settings.speedCruising = 0;
    // Even at an unbroken 600 km/h, eight seconds cover about 1333 m, so the aircraft stops before
    // the ground ends 2000 m out.
    f.t.Seconds(8);
    EXPECT_FLOAT_EQ(f.flight->Get_Speed_KMPH(), 0);
    const Vec3 rest = f.body->position();
    EXPECT_NEAR(rest.y, 1.0f, 0.1f) << "resting on its belly";
    f.t.Seconds(2);
    EXPECT_LT(sf::math::Distance(f.body->position(), rest), 0.05f) << "at rest, not creeping or sinking";
    EXPECT_LT(sf::math::Angle(f.body->rotation(), sf::math::Identity), 1.0f) << "the nose does not drop on the ground";
    // Touching a runway counts as a collision too, but ten seconds of lying on it add no further
    // ones.
    EXPECT_EQ(f.collisions, 1);

    f.flight->speed_Settings.speedMin = 250;
    f.flight->speed_Settings.speedCruising = 400;
    f.flight->FlightSystemInterface(0, 0, 0.4f, 0);
    f.t.Seconds(12);
    EXPECT_GT(f.body->position().y, 20) << "back in the air";
    // Held in a pull, it climbs and loops: the speed moves with the attitude, within its limits.
    EXPECT_GE(f.flight->Get_Speed_KMPH(), 250);
    EXPECT_LE(f.flight->Get_Speed_KMPH(), 400 * (1 + f.flight->speed_Settings.attitudeSpeedR));
}

}  // namespace
}  // namespace game

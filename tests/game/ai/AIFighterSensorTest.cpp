/*
 * Places obstacles, ground, tagged units and missiles around a fighter and checks which warnings
 * its sensor raises and where it says to flee. The probe and threat flags are worked out anew as
 * frames pass, so a test moves something, steps a frame and then reads them. Collisions take
 * another path: they reach the sensor as events, take effect at once and hold for half a second.
 * GetAvoidHitPos turns the current hazards into one point, with a collision ranking above the
 * ground probe. Distances are measured from the nose, except for collisions, which use the
 * fighter's root.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/AIFighterSensorSystem.h"
#include "game/weapons/Missile.h"
#include "support/TestWorld.h"

namespace game::test {
namespace {

using sf::Vec3;

// This layer is part of the sensor's obstacle mask, so the fighter's own colliders cannot be left
// out by layer. They have to be recognised as belonging to the fighter.
constexpr int kFighterLayer = 10;
constexpr int kObstacleLayer = 11;
constexpr int kCloudLayer = 14;  // something the probes are told not to fear
constexpr int kGroundLayer = 8;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A fighter whose sensor looks out from a nose point 5 units ahead of its root, with a hull
// collider behind the nose. Obstacles are static boxes; everything but the cloud layer is
// an obstacle and only the ground layer is ground.
struct SensorRig {
    sf::test::TestWorld t;
    sf::SceneObject* fighter = nullptr;
    sf::SceneObject* nose = nullptr;
    AIFighterSensorSystem* sensor = nullptr;

    explicit SensorRig(const sf::Quat& rotation = sf::math::Identity) {
        fighter = t->CreateObject("fighter");
        fighter->SetLayer(kFighterLayer);
        fighter->SetTag("Enemy");
        fighter->transform().SetPositionAndRotation({0, 500, 0}, rotation);
        nose = t->CreateObject("nose", fighter);
        nose->transform().SetLocalPosition({0, 0, 5});
        // The hull is 8 long and centred on the root, so it ends at z = 4, one unit short of the
        // nose at z = 5. The probes therefore start outside it.
        Part("hull", {0, 0, 0}, {4, 2, 8});
        sensor = fighter->AddComponent<AIFighterSensorSystem>();
        sensor->detectStartPoint = &nose->transform();
        sensor->avoidHitUnitLayer = sf::layers::All & ~sf::layers::Bit(kCloudLayer);
        sensor->avoidHitGroundLayer = sf::layers::Bit(kGroundLayer);
        sensor->hostileTags = {"Ally", "Player"};
        t.Frames(1);
    }

    Vec3 Nose() const { return nose->transform().position(); }

    // A collider on a child of the fighter, `local` to its root.
    sf::SceneObject* Part(const char* name, const Vec3& local, const Vec3& size) {
        sf::SceneObject* part = t->CreateObject(name, fighter);
        part->SetLayer(kFighterLayer);
        part->transform().SetLocalPosition(local);
        part->AddComponent<sf::BoxCollider>()->SetSize(size);
        return part;
    }
    sf::SceneObject* Box(const Vec3& at, const Vec3& size = {2, 2, 2}, int layer = kObstacleLayer) {
        sf::SceneObject* box = t->CreateObject("box");
        box->SetLayer(layer);
        box->transform().SetPosition(at);
        box->AddComponent<sf::BoxCollider>()->SetSize(size);
        return box;
    }
    sf::SceneObject* Tagged(const char* tag, const Vec3& at) {
        sf::SceneObject* unit = t->CreateObject(tag);
        unit->SetTag(tag);
        unit->transform().SetPosition(at);
        return unit;
    }
    // A flying missile frozen in place (time stands still), aimed at `target`.
    Missile* FlyingMissile(const Vec3& at, sf::SceneObject* target) {
        // Nothing in here stops the clock. The caller has to set the time scale to 0 first, or the
        // missile leaves its place during the next frame.
        sf::SceneObject* object = t->CreateObject("missile");
        object->transform().SetPosition(at);
        Missile* missile = object->AddComponent<Missile>();
        missile->Launch(Vec3(0), target);
        return missile;
    }
    // A collision as the physics reports it: `other` touched the fighter at `point`.
    void Touch(sf::SceneObject& other, const Vec3& point) {
        // The normal is the same for all touches, whichever side they come from. The flee points
        // the tests expect follow from the contact point alone: a touch at +x from the root sends
        // the fighter towards -x.
        const sf::Contact contacts[] = {{point, Vec3(0, 1, 0), -0.1f}};
        sf::Collision collision;
        collision.object = &other;
        collision.contacts = contacts;
        sf::ComponentEvents::CollisionBegin(*sensor, collision);
    }
};

TEST(AIFighterSensor, TheFiveProbesFanFromTheNoseAlongItsOwnAxes) {
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* what;
        sf::Quat rotation;
        Vec3 expected[AIFighterSensorSystem::kCheckDirectionCount];  // up, down, ahead, right, left
    };
    // Each row is the level fan turned by the rotation. A yaw of 90 takes +z to +x and +x to -z,
    // so the right probe (s, 0, s) becomes (s, 0, -s). A pitch of -90 takes +z to +y and +y to -z,
    // so the up probe (0, s, s) becomes (0, s, -s), which points backwards. A probe fixed to world
    // axes would pass the first row and fail the other two.
    const Case cases[] = {
        {"level, looking along +z", sf::math::Identity,
         {{0, s, s}, {0, -s, s}, {0, 0, 1}, {s, 0, s}, {-s, 0, s}}},
        {"turned to +x", sf::math::Euler(0, 90, 0),
         {{s, s, 0}, {s, -s, 0}, {1, 0, 0}, {s, 0, -s}, {s, 0, s}}},
        {"climbing straight up", sf::math::Euler(-90, 0, 0),
         {{0, s, -s}, {0, s, s}, {0, 1, 0}, {s, s, 0}, {-s, s, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < AIFighterSensorSystem::kCheckDirectionCount; ++i) {
            SCOPED_TRACE(i);
            SensorRig r(c.rotation);
            ExpectNear(r.sensor->CheckDirections()[static_cast<std::size_t>(i)], c.expected[i]);
            EXPECT_FALSE(r.sensor->WillHitUnit) << "open sky";

            sf::SceneObject* box = r.Box(r.Nose() + c.expected[i] * 30.0f);
            r.t.Frames(1);
            EXPECT_TRUE(r.sensor->WillHitUnit) << "an obstacle 30 units along the probe";
            // The box reaches at most about 1.7 units from its centre, at a corner, so at 55 its
            // nearest point is still more than 53 units away.
            box->transform().SetPosition(r.Nose() + c.expected[i] * 55.0f);
            r.t.Frames(1);
            EXPECT_FALSE(r.sensor->WillHitUnit) << "beyond the probe's 50 units";
        }
    }
}

TEST(AIFighterSensor, ObstaclesBetweenTheProbesOrOffTheirLayersAreNotSeen) {
    SensorRig r;
    const float a = 22.5f * 3.14159265f / 180.0f;
    // Halfway between the ahead and the right probe: both pass it by about 11 units.
    sf::SceneObject* between = r.Box(r.Nose() + Vec3{std::sin(a), 0, std::cos(a)} * 30.0f);
    r.t.Frames(1);
    EXPECT_FALSE(r.sensor->WillHitUnit);
    // The first box has to go, so that the next check depends on the cloud alone.
    r.t->DestroyImmediate(between);

    r.Box(r.Nose() + Vec3{0, 0, 30}, {2, 2, 2}, kCloudLayer);
    r.t.Frames(1);
    EXPECT_FALSE(r.sensor->WillHitUnit) << "a cloud dead ahead";
}

TEST(AIFighterSensor, TheFightersOwnPartsNeverCountButDoNotHideWhatLiesBeyond) {
    SensorRig r;
    r.Part("boom", {0, 0, 20}, {6, 6, 1});  // right on the ahead probe
    r.Part("gear", {0, -3, 5}, {1, 1, 1});                           // right under the nose
    r.t.Frames(1);
    EXPECT_FALSE(r.sensor->WillHitUnit);
    EXPECT_FALSE(r.sensor->WillHitGround);

    r.Box(r.Nose() + Vec3{0, 0, 40});
    // The top of this ground lies 59 units below the nose, within reach of the downward probe. The
    // slanted down probe drops only about 35 units over its length and misses it, so WillHitUnit
    // below can come only from the box ahead.
    r.Box(r.Nose() + Vec3{0, -60, 0}, {20, 2, 20}, kGroundLayer);
    r.t.Frames(1);
    EXPECT_TRUE(r.sensor->WillHitUnit) << "an obstacle behind the fighter's own part";
    EXPECT_TRUE(r.sensor->WillHitGround) << "ground below the fighter's own part";
}

TEST(AIFighterSensor, TheGroundProbeLooksStraightDownForItsLengthOnTheGroundLayerOnly) {
    struct Case {
        const char* what;
        sf::Quat rotation;
        float depth;
        int layer;
        bool ground;
    };
    const Case cases[] = {
        {"ground 90 below", sf::math::Identity, 90, kGroundLayer, true},
        {"ground 110 below: beyond the probe", sf::math::Identity, 110, kGroundLayer, false},
        {"an obstacle below is not ground", sf::math::Identity, 50, kObstacleLayer, false},
        {"rolled on its back, the probe still looks down", sf::math::Euler(0, 0, 180), 90, kGroundLayer, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SensorRig r(c.rotation);
        // The box is 2 thick, so a centre at depth + 1 puts its top exactly at the depth of the
        // case: 90 is inside the probe's 100 units and 110 is outside.
        r.Box(r.Nose() - Vec3{0, c.depth + 1, 0}, {40, 2, 40}, c.layer);
        r.t.Frames(1);
        EXPECT_EQ(r.sensor->WillHitGround, c.ground);
        if (c.ground) {
            const Vec3 forward = r.nose->transform().forward();
            // For ground the flee point lies 100 units straight back along the nose. Level, with
            // the nose at (0, 500, 5), that is (0, 500, -95).
            ExpectNear(r.sensor->GetAvoidHitPos(), r.Nose() - forward * 100.0f);
        }
    }
}

TEST(AIFighterSensor, WithEveryProbeBlockedTheFleePointLiesStraightBehindTheNose) {
    SensorRig r(sf::math::Euler(0, 90, 0));
    // The near face is 19 units ahead. The four slanted probes meet it after 19 * 1.414, about 27
    // units, and 19 units off centre, well inside the wall's 100 on each side. All five are
    // blocked within their 50 units, so no open way is left and the answer falls back to one unit
    // behind the nose.
    r.Box(r.Nose() + Vec3{20, 0, 0}, {2, 200, 200});  // a wall across the whole fan
    r.t.Frames(1);
    ASSERT_TRUE(r.sensor->WillHitUnit);
    ExpectNear(r.sensor->GetAvoidHitPos(), r.Nose() + Vec3{-1, 0, 0});
}

TEST(AIFighterSensor, TheFleeDirectionIsTheFirstOpenProbeAndAnyLayerBlocksIt) {
    SensorRig r;
    const float s = std::sqrt(0.5f);
    r.Box(r.Nose() + Vec3{0, 0, 30});                          // ahead: counts
    r.Box(r.Nose() + Vec3{0, s, s} * 30.0f, {2, 2, 2}, kCloudLayer);  // 45 up: does not count
    r.t.Frames(1);
    ASSERT_TRUE(r.sensor->WillHitUnit);
    // The up probe ignored the cloud, yet the cloud closes that way out: the next is 45 down.
    ExpectNear(r.sensor->GetAvoidHitPos(), r.Nose() + Vec3{0, -s, s});

    // With no hazard at all the search for an open probe does not apply: the result is the point
    // one unit behind the nose, not the up probe, which would be the first open one.
    SensorRig open;
    ASSERT_FALSE(open.sensor->WillHitUnit);
    ExpectNear(open.sensor->GetAvoidHitPos(), open.Nose() + Vec3{0, 0, -1});
}

TEST(AIFighterSensor, ACollisionHoldsTheHazardForHalfASecondAndANewOneRestartsIt) {
    SensorRig r;
    sf::SceneObject* rock = r.Box({0, 480, 0}, {2, 2, 2}, kObstacleLayer);
    r.Box({0, 440, 0}, {40, 2, 40}, kGroundLayer);
    r.t.Frames(1);
    ASSERT_TRUE(r.sensor->WillHitGround);
    const Vec3 root = r.fighter->transform().position();
    // The contact lies 10 below the root, so the way out is straight up, stretched to 100 units
    // whatever the distance of the contact.
    r.Touch(*rock, root + Vec3{0, -10, 0});
    EXPECT_TRUE(r.sensor->IsHitSomething);
    ExpectNear(r.sensor->IsHit_AvoidPos, root + Vec3{0, 100, 0});
    // A collision outranks the ground probe.
    ExpectNear(r.sensor->GetAvoidHitPos(), root + Vec3{0, 100, 0});

    r.t.Seconds(0.45f);
    EXPECT_TRUE(r.sensor->IsHitSomething);
    // The rock still stands 20 units below the fighter, yet the new flee point goes left. The
    // direction comes from where the contact was, not from where the other object is, and a later
    // contact replaces the earlier one.
    r.Touch(*rock, root + Vec3{10, 0, 0});  // again, from the right
    ExpectNear(r.sensor->IsHit_AvoidPos, root + Vec3{-100, 0, 0});
    r.t.Seconds(0.45f);
    EXPECT_TRUE(r.sensor->IsHitSomething) << "0.9 s after the first, 0.45 s after the second";
    r.t.Seconds(0.1f);
    EXPECT_FALSE(r.sensor->IsHitSomething);
}

TEST(AIFighterSensor, CollisionsWithItselfOrOffTheObstacleLayersAreIgnored) {
    SensorRig r;
    sf::SceneObject* wing = r.Part("wing", {6, 0, 0}, {4, 1, 2});
    // The flap hangs from the wing, two levels below the fighter, so looking at direct children
    // would not be enough to recognise it as the fighter's own.
    sf::SceneObject* flap = r.t->CreateObject("flap", wing);
    sf::SceneObject* cloud = r.Box({0, 520, 0}, {2, 2, 2}, kCloudLayer);
    const Vec3 root = r.fighter->transform().position();
    r.Touch(*flap, root + Vec3{6, 0, 0});
    r.Touch(*cloud, root + Vec3{0, 10, 0});
    EXPECT_FALSE(r.sensor->IsHitSomething);
    ExpectNear(r.sensor->IsHit_AvoidPos, Vec3(0));
}

TEST(AIFighterSensor, ARealContactRaisesTheHazard) {
    SensorRig r;
    r.fighter->AddComponent<sf::RigidBody>()->SetUseGravity(false);
    // The block's top lies 1 unit below the root and the hull is 2 high, so the two start face to
    // face. With gravity off, the contact does not depend on the fighter falling.
    r.Box(r.fighter->transform().position() + Vec3{0, -2, 0}, {20, 2, 20});
    r.t.Seconds(0.1f);
    EXPECT_TRUE(r.sensor->IsHitSomething);
    // The flee point lies 100 units from the fighter, on the side away from the block's top.
    const Vec3 p = r.fighter->transform().position();
    EXPECT_NEAR(sf::math::Distance(r.sensor->IsHit_AvoidPos, p), 100, 1e-2f);
    EXPECT_GT(r.sensor->IsHit_AvoidPos.y, p.y);
}

TEST(AIFighterSensor, OnlyAMissileAimedAtThisFighterFromLevelOrBehindAndInRangeWarnsIt) {
    struct Case {
        const char* what;
        Vec3 fromNose;
        bool aimedHere;
        bool warned;
    };
    // The test for ahead is strict: a missile exactly abeam, neither in front nor behind, still
    // warns. The range includes its edge, so 250 behind warns and 260 does not. The last case
    // would warn by place and distance and fails only on its target.
    const Case cases[] = {
        {"ahead, aimed here", {0, 0, 100}, true, false},
        {"exactly abeam, aimed here", {100, 0, 0}, true, true},
        {"behind, aimed here", {0, 20, -200}, true, true},
        {"at the edge of range", {0, 0, -250}, true, true},
        {"behind but out of range", {0, 0, -260}, true, false},
        {"behind, aimed at another", {0, 0, -100}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SensorRig r;
        sf::SceneObject* other = r.Tagged("Ally", {0, 0, 3000});  // far off: no hostile warning
        // The scale goes to 0 after the rig has run its first frame and before the launch, which
        // keeps the missile at the exact distance of the case while the sensor still updates. It
        // is a global setting, so it must return to 1 before the next case. The checks in between
        // use EXPECT, which does not leave the test early.
        sf::Time::SetTimeScale(0);
        r.FlyingMissile(r.Nose() + c.fromNose, c.aimedHere ? r.fighter : other);
        r.t.Frames(1);
        EXPECT_EQ(r.sensor->WillBeAttackByMissile, c.warned);
        EXPECT_FALSE(r.sensor->WillBeAttack);
        sf::Time::SetTimeScale(1);
    }
}

TEST(AIFighterSensor, AnyHostileAircraftLevelOrBehindInRangeWarnsItButNeverItself) {
    struct Case {
        const char* what;
        const char* tag;
        Vec3 fromNose;
        bool warned;
    };
    const Case cases[] = {
        {"a player behind", "Player", {0, 0, -100}, true},
        {"an ally abeam", "Ally", {-200, 0, 0}, true},
        {"a player ahead", "Player", {0, 0, 100}, false},
        {"an ally behind, out of range", "Ally", {0, 0, -300}, false},
        {"a friend behind", "Enemy", {0, 0, -100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SensorRig r;
        sf::SceneObject* unit = r.Tagged(c.tag, r.Nose() + c.fromNose);
        r.t.Frames(1);
        EXPECT_EQ(r.sensor->WillBeAttack, c.warned);
        r.t->DestroyImmediate(unit);
        r.t.Frames(1);
        EXPECT_FALSE(r.sensor->WillBeAttack) << "the warning is recomputed every frame";
    }

    SensorRig r;
    r.sensor->hostileTags = {"Enemy"};  // its own tag: its own root lies behind its nose
    r.t.Frames(1);
    EXPECT_FALSE(r.sensor->WillBeAttack);
}

TEST(AIFighterSensor, ResetClearsEveryFlagAndAReEnabledFighterStartsClean) {
    SensorRig r;
    r.Box(r.Nose() + Vec3{0, 0, 30});
    r.Tagged("Player", r.Nose() + Vec3{0, 0, -50});
    sf::SceneObject* rock = r.Box({50, 500, 0});
    r.t.Frames(1);
    r.Touch(*rock, r.fighter->transform().position() + Vec3{1, 0, 0});
    ASSERT_TRUE(r.sensor->WillHitUnit && r.sensor->WillBeAttack && r.sensor->IsHitSomething);

    // The obstacle and the player are still in place, so a frame at this point would raise their
    // flags again. The values are read straight after enabling to see the reset itself.
    r.fighter->SetActive(false);
    r.fighter->SetActive(true);
    EXPECT_FALSE(r.sensor->WillHitUnit);
    EXPECT_FALSE(r.sensor->WillBeAttack);
    EXPECT_FALSE(r.sensor->IsHitSomething);
    ExpectNear(r.sensor->IsHit_AvoidPos, Vec3(0));
}

}  // namespace
}  // namespace game::test

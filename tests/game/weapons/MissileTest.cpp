/*
 * Checks a missile's flight, seeker, life cycle and hits by stepping a small world and comparing
 * the result with hand-computed numbers. A test changes the prototype's fields first, then Spawn
 * makes the missile, Load optionally mounts it, and Launch sends it off. Frames and Seconds
 * advance the world, one 0.02 s physics step a frame, so most expected values come from counting
 * steps. Outcomes are read from the missile itself or from what the rig's targets, trails and
 * effects recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/weapons/MissileRig.h"

namespace game::test {
namespace {

using sf::Quat;
using sf::SceneObject;
using sf::Vec3;

// The missile's heading in the horizontal plane, degrees from +z toward +x.
float Heading(const Vec3& direction) { return std::atan2(direction.x, direction.z) * sf::math::Rad2Deg; }

sf::RigidBody& Body(Missile& m) { return *m.GetComponent<sf::RigidBody>(); }

// A point to aim at: an empty object, or one with a hull when it must be hit.
SceneObject* Marker(MissileRig& rig, const Vec3& at) {
    SceneObject* marker = rig.t->CreateObject("Marker");
    marker->transform().SetPosition(at);
    return marker;
}

TEST(MissileFlight, FallsForTheDropDelayThenBurnsFortyFiveUnitsPerSecondOntoItsForwardSpeed) {
    MissileRig rig;  // one physics step of 0.02 s a frame
    const Quat noseDown = sf::math::Euler(20, 0, 0);
    const Vec3 forward = noseDown * sf::math::Forward;
    ASSERT_LT(forward.y, -0.3f);  // gravity then adds to the forward speed while it falls
    SceneObject* ahead = Marker(rig, Vec3(0, 1000, 0) + forward * 5000.0f);
    Missile* m = rig.Spawn({0, 1000, 0}, noseDown);
    const Vec3 launcherVelocity{0, 0, 100};
    m->Launch(launcherVelocity, ahead);

    for (int frame = 1; frame <= 16; ++frame) {  // up to 0.32 s after launch
        rig.t.Frames(1);
        ASSERT_FALSE(m->IsActivated()) << "frame " << frame;
        EXPECT_FALSE(m->AttackTargetTracking());
    }
    EXPECT_NEAR(Body(*m).velocity().y, -9.81f * 0.32f, 0.01f) << "free fall under gravity";
    EXPECT_NEAR(Body(*m).velocity().z, 100, 1e-3f);
    EXPECT_TRUE(rig.Out(rig.flame).empty()) << "no flame before the motor lights";

    rig.t.Frames(1);  // 0.34 s
    ASSERT_TRUE(m->IsActivated());
    // The launcher flies level while the nose points 20 degrees down, so just the share of the
    // velocity along the nose carries over: 3.14 x 0.342 + 100 x 0.940, about 95.0. The fall
    // counts 16 steps and not 17, as gravity no longer adds to the step that lights the motor.
    // That step already burns, which gives the extra 15 x 0.02 = 0.3 below.
    const float forwardSpeedAtActivation = glm::dot(Vec3(0, -9.81f * 0.32f, 100), forward);
    EXPECT_NEAR(m->MissileSpeed(), forwardSpeedAtActivation + 15 * 0.02f, 0.02f);
    EXPECT_EQ(rig.Out(rig.flame).size(), 1u);
    EXPECT_EQ(rig.Out(rig.smoke).size(), 1u);

    // The seeker waits 0.25 s after the motor lights.
    for (int frame = 1; frame <= 12; ++frame) {  // 0.02 .. 0.24 s after activation
        rig.t.Frames(1);
        ASSERT_FALSE(m->AttackTargetTracking()) << "frame " << frame << " after activation";
    }
    rig.t.Frames(1);
    EXPECT_TRUE(m->AttackTargetTracking()) << "0.26 s after activation";

    // This brings the time since activation to 0.26 + 3.5 = 3.76 s, past the 3 s burn.
    rig.t.Seconds(3.5f);
    const float burntOut = m->MissileSpeed();
    EXPECT_GE(burntOut - forwardSpeedAtActivation, 44.9f);
    EXPECT_LE(burntOut - forwardSpeedAtActivation, 45.0f + 15 * 0.02f + 0.01f) << "one step of slack at most";
    const Vec3 velocity = Body(*m).velocity();
    EXPECT_NEAR(glm::length(velocity - m->transform().forward() * burntOut), 0, 0.01f) << "no gravity in flight";
    rig.t.Seconds(1);
    EXPECT_FLOAT_EQ(m->MissileSpeed(), burntOut) << "after burn-out the speed holds";
}

// Launch itself does not light the motor; the first physics step does. Of the launcher's velocity
// (0, 30, 180) the climb of 30 is dropped, as the missile points along +z, and 11 frames of 0.02 s
// at 180 give z = 39.6.
TEST(MissileFlight, WithoutADropPhaseItLightsOnTheFirstStepAtTheLauncherSpeed) {
    MissileRig rig;
    rig.prototype->dropDelay = 0;
    rig.prototype->acceleration = 0;
    Missile* m = rig.Spawn();
    m->Launch({0, 30, 180}, nullptr);  // only the forward part counts
    EXPECT_FALSE(m->IsActivated());
    rig.t.Frames(1);
    ASSERT_TRUE(m->IsActivated());
    EXPECT_FLOAT_EQ(m->MissileSpeed(), 180);
    rig.t.Frames(10);
    EXPECT_NEAR(m->transform().position().y, 1000, 1e-3f) << "it never fell";
    EXPECT_NEAR(m->transform().position().z, 180 * 0.22f, 0.01f);
    EXPECT_FALSE(m->AttackTargetTracking()) << "no target, no tracking";
}

// The seeker tests are strict: a target exactly at the range or the cone's edge is not seen.
TEST(MissileSeeker, TracksOnlyStrictlyInsideItsRangeAndCone) {
    // The edge case needs the cone angle and the measured angle to be equal to the last bit. A
    // literal 90 could differ from the computed angle by rounding, and that would decide the
    // strict comparison.
    const float rightAngle = sf::math::Angle(sf::math::Forward, sf::math::Right);  // as the missile measures it
    // Half a degree either side of 120. That the first is tracked shows that sightViewAngle is
    // measured from the nose and is not the full width of the cone.
    const float a = 119.5f * sf::math::Deg2Rad, b = 120.5f * sf::math::Deg2Rad;
    struct Case {
        const char* what;
        float sightDistance, sightViewAngle;
        Vec3 target;
        bool tracked;
    } cases[] = {
        {"exactly at the range", 500, 120, {0, 0, 500}, false},
        {"just inside the range", 500, 120, {0, 0, 499.9f}, true},
        {"exactly at the cone's edge", 20000, rightAngle, {300, 0, 0}, false},
        {"just inside a wider cone", 20000, rightAngle + 0.5f, {300, 0, 0}, true},
        {"inside the default cone", 20000, 120, Vec3(std::sin(a), 0, std::cos(a)) * 300.0f, true},
        {"outside the default cone", 20000, 120, Vec3(std::sin(b), 0, std::cos(b)) * 300.0f, false},
    };
    for (const Case& c : cases) {
        MissileRig rig;
        rig.prototype->dropDelay = 0;
        rig.prototype->trackDelay = 0;
        rig.prototype->acceleration = 0;  // it stays where it is, so the geometry stays exact
        rig.prototype->sightDistance = c.sightDistance;
        rig.prototype->sightViewAngle = c.sightViewAngle;
        SceneObject* target = Marker(rig, c.target);
        Missile* m = rig.Spawn({0, 0, 0});
        m->Launch(Vec3(0), target);
        rig.t.Frames(5);
        EXPECT_EQ(m->AttackTargetTracking(), c.tracked) << c.what;
        EXPECT_EQ(m->transform().position(), Vec3(0)) << c.what;
    }
}

// The target starts 90 degrees to the right, too far round to reach in a few steps, so the turn
// runs at its limit: 45 degrees/s x 0.02 s = 0.9 degrees a step. Both bounds are needed, as the
// upper one alone would pass for a missile that never turns.
TEST(MissileSeeker, TurnsAtMostTurnRateTimesTheStepEachStep) {
    for (GuidanceType guidance : {GuidanceType::Pursuit, GuidanceType::Lead}) {
        MissileRig rig;
        rig.prototype->guidanceType = guidance;
        rig.prototype->dropDelay = 0;
        rig.prototype->trackDelay = 0;
        SceneObject* target = Marker(rig, {1000, 1000, 0});  // square off the nose
        Missile* m = rig.Spawn();
        m->Launch({0, 0, 100}, target);
        Quat before = m->transform().rotation();
        float largest = 0;
        for (int frame = 0; frame < 60; ++frame) {
            rig.t.Frames(1);
            const Quat now = m->transform().rotation();
            largest = std::max(largest, sf::math::Angle(before, now));
            before = now;
        }
        EXPECT_LE(largest, 0.9f + 0.005f) << static_cast<int>(guidance);
        EXPECT_GE(largest, 0.9f - 0.005f) << "it does turn at the full rate " << static_cast<int>(guidance);
    }
}

// At the starting distance a missile at 250 needs 1500 / 250 = 6 s, in which the target moves 600
// to the right, so lead guidance aims about 21.8 degrees ahead of the line of sight. Pursuit keeps
// its nose on that line or slightly behind it. Both runs share the same geometry, so the guidance
// type is the one difference.
TEST(MissileSeeker, LeadAimsAheadOfACrossingTargetWherePursuitPointsAtIt) {
    for (GuidanceType guidance : {GuidanceType::Lead, GuidanceType::Pursuit}) {
        MissileRig rig;
        rig.prototype->guidanceType = guidance;
        rig.prototype->dropDelay = 0;
        rig.prototype->acceleration = 0;
        rig.prototype->turnRate = 90;
        RigLife* life = rig.Target({0, 1000, 1500}, {12, 6, 12});
        SceneObject* target = &life->object();
        target->AddComponent<RigMover>()->velocity = {100, 0, 0};
        Missile* m = rig.Spawn();
        m->Launch({0, 0, 250}, target);

        int aheadFrames = 0, trackedFrames = 0;
        for (int frame = 0; frame < 500 && life->hits.empty(); ++frame) {
            rig.t.Frames(1);
            // 30 frames are 0.6 s. The seeker starts after 0.25 s, and the remaining 0.35 s at 90
            // degrees/s allow about 31 degrees of turn, enough for the lead angle.
            if (!m->AttackTargetTracking() || frame < 30) continue;  // let it settle on its course
            ++trackedFrames;
            const Vec3 lineOfSight = target->transform().position() - m->transform().position();
            // Positive means the nose points further toward +x than the target does, which is the
            // way the target moves.
            const float lead = Heading(m->transform().forward()) - Heading(lineOfSight);
            if (lead > 0.5f) ++aheadFrames;
        }
        // Without this guard the frame counts below would also agree at 0 of 0 for a missile that
        // never tracked.
        ASSERT_GT(trackedFrames, 50);
        if (guidance == GuidanceType::Lead) {
            EXPECT_EQ(aheadFrames, trackedFrames) << "the nose leads the target the whole way";
            EXPECT_EQ(life->hits, std::vector<int>{10}) << "and it meets the target";
        } else {
            EXPECT_EQ(aheadFrames, 0) << "pursuit points at the target, never ahead of it";
        }
    }
}

// With the missile standing still (no motor) the lead speed estimate is its floor of 1 unit/s,
// and with a turn rate it can never exhaust the nose points where guidance asks each step.
TEST(MissileSeeker, LeadSteersAtThePredictedPointButNeverMoreThanNinetyPercentOfTheConeOff) {
    // The predicted point is the target plus its velocity times distance / speed, with the speed
    // held at 1 or more. The first case gives (0, 0, 100) + (0.2, 0, 0) x 100 = (20, 0, 100),
    // about 11 degrees off the line of sight. The third gives (300, 0, -200), about 124 degrees
    // off and so above the limit of 0.9 x 120 = 108.
    struct Case {
        const char* what;
        float launchForwardSpeed;
        Vec3 targetVelocity;
        bool beyondLimit;
    } cases[] = {
        {"standing still: prediction within the limit", 0, {0.2f, 0, 0}, false},
        {"flying backwards: the floor still holds", -50, {0.2f, 0, 0}, false},
        {"standing still: prediction behind the missile", 0, {3, 0, -3}, true},
    };
    for (const Case& c : cases) {
        MissileRig rig;
        rig.prototype->guidanceType = GuidanceType::Lead;
        rig.prototype->dropDelay = 0;
        rig.prototype->trackDelay = 0;
        rig.prototype->acceleration = 0;
        rig.prototype->turnRate = 1e6f;
        SceneObject* target = Marker(rig, {0, 0, 100});
        target->AddComponent<RigMover>()->velocity = c.targetVelocity;  // moves before the missile steers
        Missile* m = rig.Spawn({0, 0, 0});
        m->Launch({0, 0, c.launchForwardSpeed}, target);
        rig.t.Frames(1);
        ASSERT_TRUE(m->IsActivated());

        int checked = 0, atLimit = 0;
        for (int frame = 0; frame < 40; ++frame) {
            const Vec3 missileBefore = m->transform().position();
            const Vec3 targetBefore = target->transform().position();
            rig.t.Frames(1);
            if (!m->AttackTargetTracking()) continue;
            const Vec3 targetNow = target->transform().position();
            const Vec3 velocity = (targetNow - targetBefore) / 0.02f;
            // Repeats the missile's own estimate from outside. The target's position after the
            // frame is paired with the missile's position before it, since the target moves first
            // and the missile steers before it moves. The divisor of 1 is the speed floor.
            const Vec3 predicted = targetNow + velocity * glm::length(targetNow - missileBefore) / 1.0f;
            const Vec3 lineOfSight = glm::normalize(targetNow - missileBefore);
            const Vec3 toPredicted = glm::normalize(predicted - missileBefore);
            const Vec3 nose = m->transform().forward();
            ASSERT_TRUE(std::isfinite(nose.x) && std::isfinite(nose.z)) << c.what;
            const float predictionOff = sf::math::Angle(lineOfSight, toPredicted);
            EXPECT_LE(sf::math::Angle(nose, lineOfSight), 108.0f + 0.02f) << c.what;
            // Predictions between 107 and 109 degrees are left unchecked, because rounding could
            // put them on either side of the 108 degree limit.
            if (predictionOff < 107.0f) {
                EXPECT_LT(sf::math::Angle(nose, toPredicted), 0.05f) << c.what << ", frame " << frame;
            } else if (predictionOff > 109.0f) {
                ++atLimit;
                EXPECT_NEAR(sf::math::Angle(nose, lineOfSight), 108.0f, 0.05f) << c.what;
                // Being 108 degrees off the line of sight describes a whole cone of directions.
                // This check pins the nose to the side of the predicted point: 124 - 108 leaves
                // about 16 degrees between them.
                EXPECT_NEAR(sf::math::Angle(nose, toPredicted), predictionOff - 108.0f, 0.05f) << c.what;
            }
            ++checked;
        }
        EXPECT_GT(checked, 20) << c.what;
        EXPECT_EQ(atLimit > 0, c.beyondLimit) << c.what;
    }
}

TEST(MissileSeeker, DropsATargetTakenOutOfPlayNextFrameAndFliesOnStraight) {
    MissileRig rig;
    rig.prototype->dropDelay = 0;
    rig.prototype->trackDelay = 0;
    SceneObject* target = Marker(rig, {300, 1000, 1000});
    Missile* m = rig.Spawn();
    m->Launch({0, 0, 150}, target);
    rig.t.Frames(5);
    ASSERT_TRUE(m->AttackTargetTracking());
    ASSERT_EQ(m->AttackTarget(), target);

    // The two results are checked a frame apart: the target is cleared first, and the tracking
    // flag follows at the next physics step.
    target->SetActive(false);
    rig.t.Frames(1);
    EXPECT_EQ(m->AttackTarget(), nullptr) << "dropped on the next frame";
    rig.t.Frames(1);
    EXPECT_FALSE(m->AttackTargetTracking()) << "no tracking at the following step";

    // Sampled after the tracking has ended, so the next 20 frames must be straight both in where
    // the nose points and in the path flown.
    const Vec3 heading = m->transform().forward();
    const Vec3 from = m->transform().position();
    rig.t.Frames(20);
    EXPECT_LT(sf::math::Angle(heading, m->transform().forward()), 1e-3f);
    EXPECT_LT(sf::math::Angle(heading, m->transform().position() - from), 0.01f);
    // The missile gave up its pointer, so bringing the target back cannot restart the tracking.
    target->SetActive(true);
    rig.t.Frames(5);
    EXPECT_FALSE(m->AttackTargetTracking()) << "a dropped target is not taken up again";
}

// Follows one missile through spawn, mount, launch, motor start, impact and return to the pool,
// and the checks depend on that order. From Load until the end the mask lacks the owner's and the
// missile's own layer, so the sweep passes over both. It has to be restored, because the pooled
// missile can be launched again by another owner.
TEST(MissileLifecycle, TagsLayersTrailsAndSoundsFollowMountLaunchAndEnd) {
    MissileRig rig;
    const sf::LayerMask mask = sf::layers::All & ~sf::layers::Bit(sf::layers::IgnoreRaycast);
    rig.prototype->collisionDetectLayer = mask;
    const auto clip = sf::AudioClip::FromFloats("tone", 1, 48000, std::vector<float>(4800, 0.1f));
    rig.prototype->fireClip = clip;
    rig.prototype->loopClip = clip;
    rig.prototype->fireVolume = 0.8f;
    rig.prototype->loopVolume = 0.6f;
    rig.prototype->loopMaxDistance = 900;

    SceneObject* owner = rig.t->CreateObject("Owner");
    owner->SetLayer(kPlayerLayer);
    owner->transform().SetPosition({0, 1000, 0});
    SceneObject* mount = rig.t->CreateObject("Mount", owner);
    mount->transform().SetLocalPosition({2, -1, 0});
    rig.Target({0, 1000, 400}, {40, 40, 2}, kTerrainLayer, false);

    Missile* m = rig.Spawn(mount->transform().position());
    const std::vector<sf::AudioSource*> sources = m->object().GetComponents<sf::AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    sf::AudioSource* fire = sources[0];
    sf::AudioSource* loop = sources[1];
    EXPECT_FALSE(fire->loop);
    EXPECT_TRUE(loop->loop);
    for (sf::AudioSource* s : sources) {
        EXPECT_FALSE(s->playOnEnable);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->dopplerLevel, 0);
        EXPECT_EQ(s->spatialBlend, 1);
        EXPECT_EQ(s->minDistance, 25);
    }
    EXPECT_EQ(fire->volume, 0.8f);
    EXPECT_EQ(loop->volume, 0.6f);
    EXPECT_EQ(fire->maxDistance, 500);
    EXPECT_EQ(loop->maxDistance, 900);

    m->Load(owner, &mount->transform());
    EXPECT_EQ(m->object().tag(), "Untagged");
    EXPECT_EQ(m->object().parent(), mount);
    EXPECT_EQ(m->collisionDetectLayer, mask & ~sf::layers::Bit(kPlayerLayer) & ~sf::layers::Bit(kMissileLayer));
    EXPECT_TRUE(Body(*m).isKinematic());

    m->Launch({0, 0, 200}, nullptr);
    EXPECT_EQ(m->object().tag(), "Missile");
    EXPECT_EQ(rig.t->FindObjectsWithTag("Missile"), std::vector<SceneObject*>{&m->object()});
    EXPECT_EQ(m->object().parent(), nullptr);
    EXPECT_FALSE(Body(*m).isKinematic());
    EXPECT_TRUE(rig.Out(rig.flame).empty());

    rig.t.Frames(17);
    ASSERT_TRUE(m->IsActivated());
    const sf::Transform* nozzle = m->transform().Find("tailFlame0");
    for (RigTrail* trail : {rig.flame, rig.smoke}) {
        const std::vector<RigTrail*> out = rig.Out(trail);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]->transform().parent(), nozzle);
        EXPECT_EQ(out[0]->attaches, 1);
        EXPECT_EQ(out[0]->detaches, 0);
    }
    EXPECT_TRUE(fire->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(m->collisionDetectLayer, mask & ~sf::layers::Bit(kPlayerLayer) & ~sf::layers::Bit(kMissileLayer));

    for (int frame = 0; frame < 200 && !m->IsInPool(); ++frame) rig.t.Frames(1);
    ASSERT_TRUE(m->IsInPool()) << "it struck the wall";
    EXPECT_EQ(rig.Shown(rig.groundHit).size(), 1u);
    EXPECT_EQ(m->object().tag(), "Untagged");
    EXPECT_TRUE(rig.t->FindObjectsWithTag("Missile").empty());
    EXPECT_EQ(m->collisionDetectLayer, mask) << "the owner's and its own layers are back";
    for (RigTrail* trail : {rig.flame, rig.smoke}) {
        const std::vector<RigTrail*> out = rig.Out(trail);
        ASSERT_EQ(out.size(), 1u) << "the trail lives on to fade by itself";
        EXPECT_EQ(out[0]->transform().parent(), nullptr);
        EXPECT_EQ(out[0]->detaches, 1);
    }
    // A handler left over here would tie the next launch to a trail that is already fading by
    // itself.
    EXPECT_TRUE(m->trailEffectInfoArray[0].trailEffectComponentHandler == nullptr);
    EXPECT_FALSE(fire->isPlaying());
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(rig.t.log().CountAtLeast(sf::LogLevel::Error), 0);
}

TEST(MissileLifecycle, LoadPutsTheAttachPointOnTheMount) {
    MissileRig rig;
    SceneObject* attach = rig.t->CreateObject("attach", &rig.prototype->object());
    attach->transform().SetLocalPosition({0, 0.2f, 0.5f});
    rig.prototype->attachPoint = &attach->transform();
    SceneObject* owner = rig.t->CreateObject("Owner");
    SceneObject* mount = rig.t->CreateObject("Mount", owner);
    owner->transform().SetPositionAndRotation({5, 5, 5}, sf::math::Euler(10, 30, 0));
    mount->transform().SetLocalPosition({-3, -0.5f, 1});

    Missile* m = rig.Spawn();
    m->Load(owner, &mount->transform());
    const sf::Transform* copyAttach = m->transform().Find("attach");
    ASSERT_NE(copyAttach, nullptr);
    EXPECT_LT(glm::length(copyAttach->position() - mount->transform().position()), 1e-4f);
    EXPECT_LT(sf::math::Angle(m->transform().rotation(), mount->transform().rotation()), 0.01f);
}

// Damage and effect are independent: the third case has a life on layer 0, takes its 10 points and
// shows no effect, while terrain shows one with nothing to damage.
TEST(MissileHit, ShowsTheEffectOfTheFirstMatchingLayerAndDamagesTheNearestLife) {
    struct Case {
        const char* what;
        int layer;
        bool withLife;
        int airEffects, groundEffects;
    } cases[] = {
        {"an enemy aircraft", kEnemyLayer, true, 1, 0},
        {"terrain, nothing to damage", kTerrainLayer, false, 0, 1},
        {"a layer without an effect", 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        MissileRig rig;
        rig.prototype->dropDelay = 0;
        RigLife* life = rig.Target({0, 1000, 200}, {20, 20, 1}, c.layer, c.withLife);
        Missile* m = rig.Spawn();
        m->Launch({0, 0, 200}, nullptr);
        rig.t.Frames(60);
        EXPECT_TRUE(m->IsInPool()) << c.what;
        if (life) {
            EXPECT_EQ(life->hits, std::vector<int>{10}) << c.what;
        }
        const std::vector<RigEffect*> air = rig.Shown(rig.airHit), ground = rig.Shown(rig.groundHit);
        EXPECT_EQ(static_cast<int>(air.size()), c.airEffects) << c.what;
        EXPECT_EQ(static_cast<int>(ground.size()), c.groundEffects) << c.what;
        for (const RigEffect* e : air.empty() ? std::vector<RigEffect*>(ground) : air) {
            // The target is centred at z = 200 and is 1 thick, so it is struck at 199.5. The
            // effect is placed 1.5 back toward the missile, at 198, and faces it.
            EXPECT_LT(glm::length(e->transform().position() - Vec3(0, 1000, 199.5f - 1.5f)), 1e-3f) << c.what;
            EXPECT_LT(sf::math::Angle(e->transform().forward(), sf::math::Back), 1e-3f) << c.what;
        }
    }
}

// The lifetime runs out in the very frame the sweep crosses the target: the hit still counts,
// once, and the missile goes back to its pool once.
TEST(MissileHit, PastItsLifetimeAHitInTheSameFrameDamagesOnceAndDestroysOnce) {
    MissileRig rig;
    rig.prototype->dropDelay = 0;
    rig.prototype->acceleration = 0;
    rig.prototype->autoDestroyTime = 1.01f;  // ends at the 51st frame, which sweeps z 100..102
    rig.prototype->playSelfDestructEffect = true;
    RigLife* life = rig.Target({0, 1000, 101}, {20, 20, 1});
    Missile* m = rig.Spawn();
    m->Launch({0, 0, 100}, nullptr);

    rig.t.Frames(50);
    ASSERT_FALSE(m->IsInPool());
    EXPECT_TRUE(life->hits.empty());
    const RigTrail* flame = rig.Out(rig.flame).at(0);
    rig.t.Frames(1);
    EXPECT_TRUE(m->IsInPool());
    EXPECT_EQ(life->hits, std::vector<int>{10});
    EXPECT_EQ(rig.Shown(rig.airHit).size(), 1u);
    EXPECT_EQ(rig.Shown(rig.selfDestruct).size(), 1u);
    EXPECT_EQ(flame->detaches, 1);
    const game::Pool& pool = *rig.MissilePool();
    int queued = 0;
    // Two entries would let the pool hand out the same missile twice.
    for (std::size_t i = 0; i < pool.GameObjectQueue().size(); ++i) queued += pool.GameObjectQueue()[i] == &m->object();
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(rig.t.log().CountAtLeast(sf::LogLevel::Error), 0) << "no second recycle";
    rig.t.Frames(10);
    EXPECT_EQ(life->hits.size(), 1u);
}

// Head-on, the target can close over the point where the missile ended its last frame; the
// missile still flew into it.
TEST(MissileHit, StrikesATargetThatClosedOverWhereItWasLastFrame) {
    MissileRig rig;
    rig.prototype->dropDelay = 0;
    rig.prototype->acceleration = 0;
    // The missile ends frame k at z = 2k. The target's front face is at 100.5 after frame 50
    // and at 99.3 after frame 51, so the 51st frame's path (100..102) starts inside it.
    RigLife* life = rig.Target({0, 1000, 165.5f}, {20, 20, 10});
    // The hull is 10 deep, so the front starts at 160.5 and closes by 60 x 0.02 = 1.2 a frame. The
    // 51st sweep begins behind that front and has no front face ahead of it to cross, so looking
    // for one along the path would miss the hit.
    life->object().AddComponent<RigMover>()->velocity = {0, 0, -60};
    Missile* m = rig.Spawn();
    m->Launch({0, 0, 100}, nullptr);
    rig.t.Frames(50);
    ASSERT_TRUE(life->hits.empty());
    ASSERT_NEAR(m->transform().position().z, 100, 1e-3f);
    rig.t.Frames(1);
    EXPECT_EQ(life->hits, std::vector<int>{10});
    EXPECT_TRUE(m->IsInPool());
}

// The launcher's own hull lies across the last sweep, with its front at 100.5 and the path running
// from 100 to 102. Load took the launcher's layer out of the mask and the end of the flight puts
// it back, so that sweep has to be done before the layers return.
TEST(MissileHit, AMissileEndingInsideItsLauncherLeavesItUnharmed) {
    MissileRig rig;
    rig.prototype->dropDelay = 0;
    rig.prototype->acceleration = 0;
    rig.prototype->autoDestroyTime = 1.01f;
    rig.prototype->playSelfDestructEffect = true;
    RigLife* launcher = rig.Target({0, 1000, 101}, {20, 20, 1}, kPlayerLayer);
    SceneObject* mount = rig.t->CreateObject("Mount", &launcher->object());
    // A world position: the mount sits 101 units behind the launcher it belongs to, which leaves
    // room for a full second of flight at 100.
    mount->transform().SetPosition({0, 1000, 0});
    Missile* m = rig.Spawn({0, 1000, 0});
    m->Load(&launcher->object(), &mount->transform());
    m->Launch({0, 0, 100}, nullptr);
    rig.t.Frames(60);
    EXPECT_TRUE(m->IsInPool());
    EXPECT_EQ(rig.Shown(rig.selfDestruct).size(), 1u);
    EXPECT_TRUE(launcher->hits.empty()) << "the last sweep still skips the launcher";
}

}  // namespace
}  // namespace game::test

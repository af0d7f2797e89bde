/*
 * Fires pooled rounds at targets in a small physics world and checks what they hit, what damage
 * and effect they leave and when they return to their pool. A test sets up the bullet template
 * first, then fires, then lets time run, because a round takes its settings when it is handed out.
 * Targets note each hit's damage in a list, which shows both the number of hits and their size.
 * The last tests move objects by hand or let them fall, to check two separate collision
 * components. Each case builds a world of its own, so no round or effect carries over.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "game/weapons/BulletCollision.h"
#include "game/weapons/DontGoThroughThings.h"
#include "tests/game/weapons/WeaponsTestSupport.h"

namespace game {
namespace {

using sf::Vec3;
using namespace game::test;
namespace math = sf::math;
namespace layers = sf::layers;

TEST(Bullet, ARoundCrossingAThinTargetWithinOneFrameStillHitsIt) {
    // 0.1 s frames at 300 m/s: 30 m a frame against a plate 5 cm thick.
    WeaponsWorld w(0.1f);
    // The round is at 0, 30 and 60 m at the ends of its frames, and the plate fills only 44.975 to
    // 45.025. Checking positions alone would miss it; the path between two frames has to be
    // tested.
    TestLife* plate = w.Target("Plate", {0, 0, 45}, {4, 4, 0.05f});
    Bullet* bullet = w.Fire({0, 0, 0});
    // Stops as soon as the round is back, and after four frames, 120 m, at the latest.
    for (int frame = 0; frame < 4 && !bullet->IsInPool(); ++frame) w.t.Frames(1);
    // The list must hold exactly one hit, with the template's damage of 2.
    ASSERT_EQ(plate->hits, (std::vector<int>{2}));
    EXPECT_TRUE(bullet->IsInPool()) << "a round that hits goes back to its pool";
    EXPECT_EQ(bullet->Owner(), nullptr);
}

TEST(Bullet, LifeIsTakenFromTheNearestAncestorWithALifeSystem) {
    WeaponsWorld w;
    TestLife* fighter = w.Target("Fighter", {0, 0, 60}, {1, 1, 1});
    // The collider's centre moves 100 m ahead of the fighter, to z = 160, beyond the 150 m the
    // round covers in half a second. Only the wing, which has no life of its own, can be struck.
    fighter->object().GetComponent<sf::BoxCollider>()->SetCenter({0, 0, 100});  // out of the way
    sf::SceneObject* wing = w.t->CreateObject("Wing", &fighter->object());
    wing->SetLayer(kEnemyLayer);
    wing->transform().SetLocalPosition({0, 0, 0});
    wing->AddComponent<sf::BoxCollider>()->SetSize({6, 1, 2});
    // 7 differs from the template's usual 2, so the hit also shows that the changed value reached
    // the round.
    w.bulletTemplate->hitDamage = 7;
    w.Fire({0, 0, 0});
    w.t.Seconds(0.5f);
    EXPECT_EQ(fighter->hits, (std::vector<int>{7}));
}

TEST(Bullet, TheShootersVelocityIsAddedToTheMuzzleSpeed) {
    struct Case {
        Vec3 muzzleEuler, shooterVelocity, expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 200}, {0, 0, 500}},     // along the muzzle: 200 + 300
        {{0, 90, 0}, {200, 0, 0}, {500, 0, 0}},    // turned to the right
        {{0, 90, 0}, {0, 0, 200}, {300, 0, 200}},  // sideways motion carries over
    };
    for (const Case& c : cases) {
        WeaponsWorld w(0.02f);
        // The velocity is read before any frame has run, so it must be complete when the round is
        // handed out.
        Bullet* bullet = w.Fire({0, 0, 0}, math::Euler(c.muzzleEuler), nullptr, c.shooterVelocity);
        const Vec3 velocity = bullet->GetComponent<sf::RigidBody>()->velocity();
        EXPECT_NEAR(math::Distance(velocity, c.expected), 0, 1e-3f) << c.expected.x << " " << c.expected.z;
        w.t.Seconds(1);
        // After one second the position should equal the velocity in metres. The tolerance is 5 m,
        // half of what the fastest round covers in one frame.
        EXPECT_NEAR(math::Distance(bullet->transform().position(), c.expected), 0, 0.5f * 500 * 0.02f)
            << "it flies at that velocity";
    }
}

TEST(Bullet, NeverHitsItsShootersLayerOrOtherRoundsAndGetsBothBitsBack) {
    WeaponsWorld w;
    // The template leaves both bits out; the round must still have them after its flight.
    w.bulletTemplate->collisionDetectLayer = layers::All & ~layers::Bit(kPlayerLayer) & ~layers::Bit(kBulletLayer);
    sf::SceneObject* shooter = w.t->CreateObject("Shooter");
    shooter->SetLayer(kPlayerLayer);
    // The wingman and the other round stand in front of the enemy, so the shot has to pass through
    // both layers before it can score at 60 m.
    TestLife* wingman = w.Target("Wingman", {0, 0, 20}, {4, 4, 1}, kPlayerLayer);
    TestLife* otherRound = w.Target("OtherRound", {0, 0, 30}, {4, 4, 1}, kBulletLayer);
    TestLife* enemy = w.Target("Enemy", {0, 0, 60}, {4, 4, 1}, kEnemyLayer);

    w.bulletTemplate->collisionDetectLayer = layers::All;  // now a template that has them
    Bullet* bullet = w.Fire({0, 0, 0}, math::Identity, shooter);
    // The two bits are taken out of the round's own mask for the flight, and the hit test goes by
    // that mask.
    EXPECT_FALSE(layers::Contains(bullet->collisionDetectLayer, kPlayerLayer));
    EXPECT_FALSE(layers::Contains(bullet->collisionDetectLayer, kBulletLayer));
    w.t.Seconds(0.5f);
    EXPECT_TRUE(wingman->hits.empty());
    EXPECT_TRUE(otherRound->hits.empty());
    EXPECT_EQ(enemy->hits.size(), 1u);
    ASSERT_TRUE(bullet->IsInPool());
    EXPECT_EQ(bullet->collisionDetectLayer, layers::All);

    // A copy made from a template without the bits still ends its flight with both set.
    WeaponsWorld v;
    v.bulletTemplate->collisionDetectLayer = layers::Bit(kEnemyLayer);
    sf::SceneObject* pilot = v.t->CreateObject("Pilot");
    pilot->SetLayer(kPlayerLayer);
    Bullet* round = v.Fire({0, 0, 0}, math::Identity, pilot);
    // Nothing is in the way, so the round ends by age; 3.2 s is longer than its lifetime.
    v.t.Seconds(3.2f);
    ASSERT_TRUE(round->IsInPool());
    // The return sets both bits whatever the template had: one bit went in and three come out. The
    // mask of a pooled round is therefore not always equal to its template's.
    EXPECT_EQ(round->collisionDetectLayer,
              layers::Bit(kEnemyLayer) | layers::Bit(kPlayerLayer) | layers::Bit(kBulletLayer));
}

TEST(Bullet, ARoundThatHitsNothingGoesBackToItsPoolAfterItsLifetime) {
    WeaponsWorld w(0.02f);
    Bullet* bullet = w.Fire({0, 0, 0});
    w.t.Seconds(2.9f);
    EXPECT_FALSE(bullet->IsInPool());
    // 2.9 s at 300 m/s is 870 m, and 12 m is two frames of flight. Together with the check 0.2 s
    // later this places the end of its life between 2.9 and 3.1 s.
    EXPECT_NEAR(bullet->transform().position().z, 870, 12);
    w.t.Seconds(0.2f);
    EXPECT_TRUE(bullet->IsInPool());
    EXPECT_EQ(w.BulletsOut(), 0u);
    EXPECT_EQ(w.t.log().CountAtLeast(sf::LogLevel::Error), 0) << "recycled once";
}

TEST(Bullet, WithSeveralDetectPointsTheFirstPointThatHitsMakesTheOneHit) {
    WeaponsWorld w(0.1f);
    TestEffect* spark = w.EffectTemplate(1);
    w.bulletTemplate->impactEffectInfoArray.push_back({spark, layers::All, {}});
    // Listed right, middle, left: all three cross the wide target in the same frame.
    for (float x : {2.0f, 0.0f, -2.0f}) {
        // The points are children of the prefab and are added before the shot, so that the round
        // made from it has them too.
        sf::SceneObject* point = w.t->CreateObject("DetectPoint", w.bulletPrefab);
        point->transform().SetLocalPosition({x, 0, 0});
        w.bulletTemplate->collisionDetectPoints.emplace_back(&point->transform());
    }
    TestLife* wall = w.Target("Wall", {0, 0, 50}, {20, 4, 1});
    w.Fire({0, 0, 0});
    w.t.Seconds(0.5f);
    // Three points cross the wall, which reaches from x = -10 to 10, but a round may do its damage
    // only once.
    EXPECT_EQ(wall->hits.size(), 1u);
    const auto effects = w.EffectsOut();
    ASSERT_EQ(effects.size(), 1u);
    // The x of the effect tells which point scored: 2 is the first in the list, although all three
    // are equally near the wall.
    EXPECT_NEAR(effects[0]->transform().position().x, 2, 1e-3f) << "the first point's hit";
}

TEST(Bullet, TheImpactEffectIsChosenByLayerAndStandsOffTheSurfaceFacingOut) {
    struct Case {
        int targetLayer;
        int expectedKind;  // 0: no effect
    };
    // Terrain is in the masks of both entries and gets kind 1 because that entry is listed first.
    // The player's layer is in neither, so its slab is damaged without an effect.
    const Case cases[] = {{kTerrainLayer, 1}, {kEnemyLayer, 2}, {kDefaultLayer, 2}, {kPlayerLayer, 0}};
    for (const Case& c : cases) {
        WeaponsWorld w;
        w.bulletTemplate->impactEffectInfoArray.push_back({w.EffectTemplate(1), layers::Bit(kTerrainLayer), {}});
        w.bulletTemplate->impactEffectInfoArray.push_back(
            {w.EffectTemplate(2), layers::Bit(kEnemyLayer) | layers::Bit(kDefaultLayer) | layers::Bit(kTerrainLayer), {}});
        // A slab whose near face, at z = 49.5, faces back along the round's path.
        TestLife* slab = w.Target("Slab", {0, 0, 50}, {10, 10, 1}, c.targetLayer);
        // The shot has no shooter, so the player's layer is not left out and that slab can be hit
        // like the others.
        Bullet* bullet = w.Fire({0, 0, 0});
        w.t.Seconds(0.5f);
        EXPECT_EQ(slab->hits.size(), 1u) << "damage whether or not an effect matches";
        EXPECT_TRUE(bullet->IsInPool());
        const auto effects = w.EffectsOut();
        if (c.expectedKind == 0) {
            EXPECT_TRUE(effects.empty()) << c.targetLayer;
            continue;
        }
        ASSERT_EQ(effects.size(), 1u) << c.targetLayer;
        EXPECT_EQ(effects[0]->kind, c.expectedKind) << "the first matching entry wins";
        // The slab's face is at 50 - 0.5 = 49.5, and the effect stands 1.5 m in front of it, at z
        // = 48.
        EXPECT_NEAR(math::Distance(effects[0]->transform().position(), Vec3(0, 0, 49.5f - 1.5f)), 0, 1e-3f);
        EXPECT_NEAR(math::Distance(effects[0]->transform().forward(), Vec3(0, 0, -1)), 0, 1e-4f);
    }
}

TEST(Bullet, TriggersAreNeverHit) {
    WeaponsWorld w;
    // The zone lies across the path well before the target. A round that took triggers for solid
    // would end there and leave the target untouched.
    TestLife* zone = w.Target("Zone", {0, 0, 20}, {10, 10, 4}, kEnemyLayer, true);
    TestLife* target = w.Target("Target", {0, 0, 60}, {4, 4, 1});
    w.Fire({0, 0, 0});
    w.t.Seconds(0.5f);
    EXPECT_TRUE(zone->hits.empty());
    EXPECT_EQ(target->hits.size(), 1u);
}

TEST(Bullet, ATakenRoundStartsItsSweepWhereItIsHandedOut) {
    // A recycled round is handed out far from where it ended: its first sweep must not run
    // from its old position across the target in between.
    WeaponsWorld w;
    // With one round in the pool, the second shot has to reuse the first one, which the test
    // depends on.
    w.manager->autoPreloadNum = 1;
    TestLife* between = w.Target("Between", {0, 0, -500}, {50, 50, 1});
    Bullet* first = w.Fire({0, 0, 0});
    w.t.Seconds(3.2f);
    ASSERT_TRUE(first->IsInPool());
    // The first flight ended near z = 900. The new one starts at -1000 and flies away from the
    // target, so only a sweep left over from the old position could cross z = -500.
    Bullet* again = w.Fire({0, 0, -1000}, math::Euler(0, 180, 0));
    ASSERT_EQ(again, first) << "the pool hands the same round out again";
    w.t.Frames(2);
    EXPECT_TRUE(between->hits.empty());
}

// A body on the default layer whose guard has a box of 4 by 2 by 6, which makes 2 its smallest
// size. It is inactive until the box is set, so the guard starts with the right size.
struct Mover {
    WeaponsWorld w;
    sf::SceneObject* body = nullptr;
    Mover() {
        body = w.t->CreateObject("Shell");
        body->SetActive(false);
        auto* guard = body->AddComponent<DontGoThroughThings>();
        guard->bounds.size = {4, 2, 6};
        body->SetActive(true);
    }
};

TEST(DontGoThroughThings, StopsHalfItsSmallestSizeShortOfAWallOnTheSideItCameFrom) {
    Mover m;
    m.w.Target("Wall", {0, 0, 10}, {20, 20, 0.5f});  // near face at z = 9.75
    // This frame lets the guard note z = 0 as its starting point; the jump that follows is
    // measured from there.
    m.w.t.Frames(1);
    m.body->transform().SetPosition({0, 0, 20});
    m.w.t.Frames(1);
    // Half the smallest size is 1, so the body is put back to 9.75 - 1 = 8.75, on the near side of
    // the wall.
    EXPECT_NEAR(math::Distance(m.body->transform().position(), Vec3(0, 0, 8.75f)), 0, 1e-3f);
    // Next frame it moves on from where it was put, not from where it had got to.
    m.body->transform().SetPosition({0, 0, 9});
    // From 8.75 to 9 the face at 9.75 is not reached, so nothing is corrected. Measured from 20,
    // the same move would cross the wall again.
    m.w.t.Frames(1);
    EXPECT_NEAR(m.body->transform().position().z, 9, 1e-4f);
}

TEST(DontGoThroughThings, ANearerTriggerOrAWallOnItsOwnLayerCausesNoCorrection) {
    Mover m;
    // The zone is met at z = 4.5, before the wall at 9.75. The guard looks at the first thing on
    // its path only, so the trigger lets the body past the wall as well.
    m.w.Target("Zone", {0, 0, 5}, {20, 20, 1}, kEnemyLayer, true);
    m.w.Target("Wall", {0, 0, 10}, {20, 20, 0.5f});
    m.w.t.Frames(1);
    m.body->transform().SetPosition({0, 0, 20});
    m.w.t.Frames(1);
    EXPECT_NEAR(m.body->transform().position().z, 20, 1e-4f);

    Mover own;
    own.w.Target("Twin", {0, 0, 10}, {20, 20, 0.5f}, kDefaultLayer);  // the guard's own layer
    own.w.t.Frames(1);
    own.body->transform().SetPosition({0, 0, 20});
    own.w.t.Frames(1);
    EXPECT_NEAR(own.body->transform().position().z, 20, 1e-4f);
}

TEST(BulletCollision, RemovesItsObjectOnlyWhenItTouchesATank) {
    for (const char* tag : {"Tank", "Untagged"}) {
        WeaponsWorld w(0.02f);
        sf::SceneObject* ground = w.t->CreateObject("Ground");
        ground->SetTag(tag);
        ground->AddComponent<sf::BoxCollider>()->SetSize({20, 1, 20});
        sf::SceneObject* shell = w.t->CreateObject("Shell");
        // The shell's underside is at 1.75 and the ground's top at 0.5, so it falls 1.25 m, for
        // which 1.5 s is plenty.
        shell->transform().SetPosition({0, 2, 0});
        shell->AddComponent<sf::RigidBody>();
        shell->AddComponent<sf::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        shell->AddComponent<BulletCollision>();
        // The reference turns null when the shell is destroyed, which the plain pointer could not
        // show.
        const sf::Ref<sf::SceneObject> ref(shell);
        w.t.Seconds(1.5f);
        const bool tank = std::string(tag) == "Tank";
        EXPECT_EQ(ref.get() == nullptr, tank) << tag;
        // Exactly one message for the tank and none for the other tag, which shows that the tag
        // decides and not the contact itself.
        EXPECT_EQ(w.t.log().Count(sf::LogLevel::Info, "Enter Tank collision ..."), tank ? 1 : 0) << tag;
    }
}

}  // namespace
}  // namespace game

/*
 * Steps small simulated worlds frame by frame to check the components that move, turn, switch on
 * or spawn scene objects. A test builds a TestWorld of its own, adds the component under test,
 * sets its public fields, then either steps frames or calls the component directly. Results are
 * read back from transforms, public counters and the world's log. Frame counts depend on the step:
 * the plain TestWorld is counted at 60 frames a second, the ones given 0.02f at 50.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/missions/EnemyAircraftMovement.h"
#include "game/missions/EnemyMover.h"
#include "game/missions/FollowParentMovementForFighterPlan.h"
#include "game/missions/MoveTowaypoint.h"
#include "game/missions/Spwaning.h"
#include "game/missions/Temp_HelicopterAnimManager.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::LogLevel;
using sf::SceneObject;
using sf::Vec3;

// The result keeps the order of `at`, so index i in a mover's list is the i-th position given
// here. The tests compare waypoint indices on that basis.
std::vector<sf::Ref<SceneObject>> Points(sf::World& w, const std::vector<Vec3>& at) {
    std::vector<sf::Ref<SceneObject>> points;
    for (const Vec3& p : at) {
        SceneObject* o = w.CreateObject("point");
        o->transform().SetPosition(p);
        points.emplace_back(o);
    }
    return points;
}

TEST(PathMover, RunsItsPointsInOrderThenLoopsOrStaysOnTheLast) {
    struct Case {
        bool loop;
        std::vector<int> order;  // the points approached, in turn
        int indexAfter;          // once the last point is reached
    };
    const Case cases[] = {{true, {0, 1, 2, 0}, 0}, {false, {0, 1, 2}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop ? "loop" : "no loop");
        sf::test::TestWorld t;
        SceneObject* o = t->CreateObject("mover");
        auto* mover = o->AddComponent<MoveTowaypoint>();
        mover->IsLoop = c.loop;
        mover->speed = 20;
        mover->wayDots = Points(t.world(), {{0, 0, 10}, {10, 0, 10}, {10, 0, 0}});
        std::vector<int> order;
        // 120 frames at 20 m/s cover 40 m. The last point is reached after 30 m, which leaves 10 m
        // of the 14 m back to the first, so a looping mover is still heading for point 0 when the
        // loop ends.
        for (int i = 0; i < 60 * 2; ++i) {  // 30 m to the last point, then 14 m back to the first
            // The index is read before the frame is stepped, so the starting target is recorded
            // too, and repeats are dropped: many frames spent on one point give one entry.
            if (order.empty() || order.back() != mover->index_) order.push_back(mover->index_);
            t.Frames(1);
        }
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(mover->index_, c.indexAfter);
        if (!c.loop) {
            // Compared with == and no tolerance, so the mover has to land on the point itself, not
            // merely come close to it.
            EXPECT_EQ(o->transform().position(), Vec3(10, 0, 0)) << "parked on the last point";
        }
    }
}

TEST(PathMover, ItsNoseSwingsRoundAtNoMoreThanPointSixRadiansASecond) {
    sf::test::TestWorld t;
    SceneObject* o = t->CreateObject("mover");
    auto* mover = o->AddComponent<MoveTowaypoint>();
    // At 1 m/s the mover covers 1 m of the 100 m in the second tested, so the point stays abeam
    // and the turn still to make stays far above what the rate allows.
    mover->speed = 1;
    mover->wayDots = Points(t.world(), {{-100, 0, 0}});  // dead abeam of its nose (+z)
    float largest = 0;
    Vec3 before = o->transform().forward();
    for (int i = 0; i < 60; ++i) {
        t.Frames(1);
        const Vec3 now = o->transform().forward();
        // The largest single step is kept because the total angle alone would not show a nose that
        // jumps in one frame and then waits.
        largest = std::max(largest, sf::math::Angle(before, now));
        before = now;
    }
    // 0.6 rad is about 34.4 degrees, so one frame of a sixtieth of a second may turn the nose by
    // about 0.573 degrees. The small addition absorbs rounding.
    EXPECT_LE(largest, 0.6f * sf::math::Rad2Deg / 60 + 1e-3f);
    EXPECT_NEAR(sf::math::Angle(o->transform().forward(), sf::math::Forward), 0.6f * sf::math::Rad2Deg, 0.2f)
        << "a second of turning at the full rate";
}

TEST(WaypointFlyer, ThePullOfItsBodyTakesItRoundEveryPointInTurn) {
    sf::test::TestWorld t(0.02f);
    SceneObject* o = t->CreateObject("flyer");
    o->AddComponent<sf::BoxCollider>();
    auto* body = o->AddComponent<sf::RigidBody>();
    // The ring lies at height 0, and a falling body would leave that plane before reaching its
    // points.
    body->SetUseGravity(false);
    body->SetDrag(1);
    auto* flyer = o->AddComponent<EnemyAircraftMovement>();
    flyer->waypointRadius = 2;
    const std::vector<Vec3> ring{{0, 0, 20}, {20, 0, 20}, {20, 0, 0}};
    flyer->waypoints = Points(t.world(), ring);
    std::vector<int> order;
    // Four entries are one lap and the return to the start. The limit of 3000 frames, 60 seconds
    // at this step, makes a flyer that never arrives fail the comparison instead of running for
    // ever.
    for (int i = 0; i < 50 * 60 && order.size() < 4; ++i) {
        if (order.empty() || order.back() != flyer->currentWaypoint) order.push_back(flyer->currentWaypoint);
        t.Frames(1);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0})) << "round the ring and back to the first";
    EXPECT_GT(glm::length(body->velocity()), 1.0f);
    // Its nose follows the pull: after a while heading for a point it points nearly at it.
    const Vec3 target = ring[flyer->currentWaypoint];
    // 30 frames are 0.6 s for the nose to settle. The target was read before them, so the angle
    // makes sense as long as the flyer has not yet passed that point.
    t.Frames(30);
    EXPECT_LT(sf::math::Angle(o->transform().forward(), target - o->transform().position()), 10.0f);
    EXPECT_TRUE(t.log().Has(LogLevel::Debug, "arrived true")) << "its arrival test, logged each frame";
    EXPECT_TRUE(t.log().Has(LogLevel::Debug, "arrived false"));
}

TEST(SceneMovers, TheHelicopterIntroHandsOverToTheRoutesAndTheStayingHelicopter) {
    sf::test::TestWorld t;
    SceneObject* intro = t->CreateObject("intro helicopter");
    auto* handler = intro->AddComponent<Temp_HelicopterAnimManager>();
    for (int i = 0; i < 2; ++i) {
        SceneObject* path = t->CreateObject("route");
        // The routes and the staying helicopter begin switched off, so finding them on afterwards
        // proves the handler did it.
        path->SetActive(false);
        handler->helicopterPath.emplace_back(path);
    }
    SceneObject* staying = t->CreateObject("helicopter");
    staying->SetActive(false);
    handler->defaultHelicopter = staying;
    // Called directly with no frame stepped afterwards, so the switches must have happened by the
    // time the call returns.
    handler->DefaultHelicopterHandler();
    for (const auto& path : handler->helicopterPath) EXPECT_TRUE(path->activeSelf());
    EXPECT_TRUE(staying->activeSelf());
    EXPECT_FALSE(intro->activeSelf());
}

TEST(SceneMovers, ARotationFollowerCopiesItsSourcesLocalRotationEachFrame) {
    sf::test::TestWorld t;
    SceneObject* carrier = t->CreateObject("carrier");
    // The quarter turn of the carrier makes the source's world rotation differ from its local one.
    // Without it, copying the wrong one of the two would still pass.
    carrier->transform().SetRotation(sf::math::Euler(0, 90, 0));
    SceneObject* source = t->CreateObject("source", carrier);
    SceneObject* follower = t->CreateObject("follower");
    follower->AddComponent<FollowParentMovementForFighterPlan>()->Parent = source;
    source->transform().SetLocalRotation(sf::math::Euler(10, 20, 30));
    t.Frames(1);
    EXPECT_LT(sf::math::Angle(follower->transform().localRotation(), sf::math::Euler(10, 20, 30)), 1e-2f)
        << "the local rotation, not the world one";
}

TEST(SceneMovers, AMoverDrivesAheadAtTenMetresASecondAndCountsTheRoundsThatHitIt) {
    sf::test::TestWorld t(0.02f);
    SceneObject* target = t->CreateObject("target");
    target->transform().SetRotation(sf::math::Euler(0, 90, 0));  // facing +x
    target->AddComponent<sf::BoxCollider>()->SetSize({2, 2, 2});
    auto* kinematic = target->AddComponent<sf::RigidBody>();
    kinematic->SetKinematic(true);
    auto* mover = target->AddComponent<EnemyMover>();
    // Two rounds and a stone in its way.
    const char* tags[] = {"Bullet", "Untagged", "Bullet"};
    // The objects stand at x = 5, 10 and 15, all within the 20 m driven. The untagged one in the
    // middle must leave the count alone.
    for (int i = 0; i < 3; ++i) {
        SceneObject* thing = t->CreateObject(tags[i]);
        thing->SetTag(tags[i]);
        thing->transform().SetPosition({5.0f * (i + 1), 0, 0});
        thing->AddComponent<sf::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    }
    t.Seconds(2);
    // Two seconds at 10 m/s are 20 m. The tolerance of 0.2 m is the distance covered in one step
    // of 0.02 s.
    EXPECT_NEAR(target->transform().position().x, 20, 0.2f);
    EXPECT_EQ(mover->bulletTouchCount, 2);
    EXPECT_TRUE(t.log().Has(LogLevel::Info, "bullet touch - 2"));
}

TEST(SceneMovers, TheSpawnerPlacesOneEnemyAtEachPointTurnedAbout) {
    sf::test::TestWorld t;
    SceneObject* enemy = t->CreateTemplate("enemy");
    SceneObject* spawner = t->CreateObject("spawner");
    auto* spawning = spawner->AddComponent<Spwaning>();
    spawning->enemyTemplate = enemy;
    spawning->spawnPoints = Points(t.world(), {{10, 0, 0}, {-10, 0, 5}});
    // The two points face different ways, +z and +x, so a fixed heading for spawned enemies could
    // not satisfy both checks below.
    spawning->spawnPoints[1]->transform().SetRotation(sf::math::Euler(0, 90, 0));
    t.Frames(1);
    // Stops the test here if the count is wrong, since the next lines index both entries.
    ASSERT_EQ(spawning->spawnedEnemies.size(), 2u);
    const SceneObject* first = spawning->spawnedEnemies[0].get();
    const SceneObject* second = spawning->spawnedEnemies[1].get();
    EXPECT_EQ(first->transform().position(), Vec3(10, 0, 0));
    EXPECT_NEAR(first->transform().forward().z, -1, 1e-4f) << "turned about";
    EXPECT_NEAR(second->transform().forward().x, -1, 1e-4f) << "the point faced +x";
    EXPECT_TRUE(first->activeInHierarchy());
}

}  // namespace
}  // namespace game

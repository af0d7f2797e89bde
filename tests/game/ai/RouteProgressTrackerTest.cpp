// The route tracker on a fighter: when it switches itself on and off, the follow target it
// makes (once, under the route), how the progress moves on in each style, the measured speed
// feeding the look-ahead, and point-to-point hops between waypoints.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "game/ai/Route.h"
#include "game/ai/RouteProgressTracker.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using sf::Vec3;
using Style = RouteProgressTracker::ProgressStyle;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A straight 400 m square at 1000 m altitude; its first side runs along +x.
const std::vector<Vec3> kSquare{{0, 1000, 0}, {100, 1000, 0}, {100, 1000, 100}, {0, 1000, 100}};

struct Rig {
    sf::test::TestWorld w;
    Route* route = nullptr;
    sf::SceneObject* fighter = nullptr;
    RouteProgressTracker* tracker = nullptr;

    explicit Rig(Style style, const std::vector<Vec3>& points = kSquare, bool withRoute = true) {
        sf::SceneObject* routeObject = w->CreateObject("Patrol Route");
        route = routeObject->AddComponent<Route>();
        route->smoothRoute = false;
        for (const Vec3& p : points) {
            sf::SceneObject* waypoint = w->CreateObject("Waypoint", routeObject);
            waypoint->transform().SetPosition(p);
            route->waypoints.emplace_back(waypoint);
        }
        fighter = w->CreateObject("Enemy F16");
        fighter->transform().SetPosition(points.empty() ? Vec3(0) : points[0]);
        tracker = fighter->AddComponent<RouteProgressTracker>();
        tracker->progressStyle = style;
        if (withRoute) tracker->route = route;
    }
    // Places the fighter, then runs one frame of tracking.
    void FlyTo(const Vec3& position) {
        fighter->transform().SetPosition(position);
        w.Frames(1);
    }
};

TEST(RouteProgressTracker, SwitchesItselfOffWithoutARouteItCanFollow) {
    Rig noRoute(Style::SmoothAlongRoute, kSquare, false);
    noRoute.tracker->IsActive = true;
    noRoute.w.Frames(1);
    EXPECT_FALSE(noRoute.tracker->IsActive);
    EXPECT_EQ(noRoute.tracker->FollowTarget(), nullptr);

    Rig onePoint(Style::SmoothAlongRoute, {{5, 5, 5}});
    onePoint.w.Frames(1);
    EXPECT_FALSE(onePoint.tracker->IsActive);
    EXPECT_EQ(onePoint.w.log().CountAtLeast(sf::LogLevel::Error), 1);

    // Two waypoints, one gone before the loop was measured: one point left, no loop.
    Rig lost(Style::PointToPoint, {{0, 0, 0}, {50, 0, 0}});
    lost.w->DestroyImmediate(lost.route->waypoints[1].get());
    lost.w.Frames(1);
    EXPECT_FALSE(lost.tracker->IsActive);

    Rig square(Style::SmoothAlongRoute);
    square.w.Frames(1);
    EXPECT_TRUE(square.tracker->IsActive);
    // The route goes with its scene: the tracker stops rather than chase a target that is gone.
    square.w->DestroyImmediate(&square.route->object());
    square.w.Frames(1);
    EXPECT_FALSE(square.tracker->IsActive);
}

TEST(RouteProgressTracker, MakesItsFollowTargetOnceUnderTheRouteAndKeepsItThroughRecycling) {
    Rig rig(Style::SmoothAlongRoute);
    rig.w.Frames(1);
    sf::SceneObject* target = rig.tracker->FollowTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name(), "Enemy F16 Route Follow Target");
    EXPECT_EQ(target->parent(), &rig.route->object());

    rig.FlyTo({60, 1000, 0});
    rig.FlyTo({90, 1000, 0});
    EXPECT_GT(rig.tracker->progressDistance(), 0);
    // Back to the pool and out again: progress starts over, the target is the same object.
    rig.fighter->SetActive(false);
    rig.fighter->transform().SetPosition({0, 1000, 0});
    rig.fighter->SetActive(true);
    EXPECT_EQ(rig.tracker->progressDistance(), 0);
    EXPECT_EQ(rig.tracker->measuredSpeed(), 0);
    EXPECT_EQ(rig.tracker->FollowTarget(), target);
    rig.tracker->ResetVariables();
    EXPECT_EQ(rig.route->object().transform().children().size(), kSquare.size() + 1);
}

TEST(RouteProgressTracker, AFollowTargetPreparedWhileLoadingIsTakenOnlyByTheFighterItWasNamedFor) {
    struct Case {
        const char* preparedFor;
        bool taken;
    };
    for (const Case c : {Case{"Enemy F16", true}, Case{"Enemy F15", false}}) {
        SCOPED_TRACE(c.preparedFor);
        Rig rig(Style::SmoothAlongRoute, kSquare, false);
        rig.w.Frames(1);
        rig.tracker->PrepareFollowTarget(*rig.route, c.preparedFor);
        const std::size_t children = rig.route->object().transform().children().size();
        ASSERT_EQ(children, kSquare.size() + 1);
        const sf::SceneObject* prepared = &rig.route->object().transform().children().back()->object();
        // Until a patrol takes it, the tracker has none and stays off, as if it were never made.
        rig.w.Frames(1);
        EXPECT_EQ(rig.tracker->FollowTarget(), nullptr);
        EXPECT_FALSE(rig.tracker->IsActive);

        rig.tracker->route = rig.route;
        rig.route->CachePositionsAndDistances();  // measured by the first fighter to fly it
        const long before = sf::test::AllocationCount();
        rig.tracker->ResetVariables();
        const long taken = sf::test::AllocationCount() - before;
        sf::SceneObject* target = rig.tracker->FollowTarget();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->name(), "Enemy F16 Route Follow Target");
        EXPECT_EQ(target->parent(), &rig.route->object());
        EXPECT_EQ(target == prepared, c.taken);
        EXPECT_EQ(rig.route->object().transform().children().size(), children + (c.taken ? 0 : 1));
        if (c.taken && sf::test::AllocationCounting()) {
            EXPECT_EQ(taken, 0) << "taking the prepared target makes nothing";
        }
    }
}

TEST(RouteProgressTracker, AFighterCopiedInFlightMakesAFollowTargetOfItsOwn) {
    Rig rig(Style::SmoothAlongRoute);
    rig.tracker->lookAheadForTargetOffset = 35;
    rig.w.Frames(1);
    rig.FlyTo({60, 1000, 0});
    sf::SceneObject* copy = rig.w->Instantiate(*rig.fighter);
    copy->SetName("Enemy F16 Wingman");
    auto* wingman = copy->GetComponent<RouteProgressTracker>();
    ASSERT_NE(wingman, nullptr);
    EXPECT_EQ(wingman->lookAheadForTargetOffset, 35);
    EXPECT_EQ(wingman->route.get(), rig.route);
    rig.w.Frames(1);
    ASSERT_NE(wingman->FollowTarget(), nullptr);
    EXPECT_NE(wingman->FollowTarget(), rig.tracker->FollowTarget());
    // Started over from the loop's beginning, it catches up by half of its 60 m gap; the
    // original goes on from the 30 m it had.
    EXPECT_NEAR(wingman->progressDistance(), 30, 1e-3f);
    EXPECT_NEAR(rig.tracker->progressDistance(), 45, 1e-3f);
}

TEST(RouteProgressTracker, ProgressGrowsOnlyWhenTheFighterIsAheadByHalfOrAllOfTheGap) {
    struct Case {
        Style style;
        Vec3 fighter;
        float progress;
    };
    // The progress point starts at waypoint 0, the loop running along +x there.
    const Case cases[] = {
        {Style::SmoothAlongRoute, {40, 1000, 0}, 20},  {Style::PointToPoint, {40, 1000, 0}, 40},
        {Style::SmoothAlongRoute, {-30, 1000, 0}, 0},  {Style::PointToPoint, {-30, 1000, 0}, 0},
        {Style::SmoothAlongRoute, {30, 1000, 40}, 25}, {Style::PointToPoint, {30, 1000, 40}, 50},
        {Style::SmoothAlongRoute, {0, 1200, 0}, 0},    {Style::PointToPoint, {0, 900, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.style) << " at " << c.fighter.x << "," << c.fighter.y
                                        << "," << c.fighter.z);
        Rig rig(c.style);
        rig.w.Frames(1);  // started at waypoint 0
        rig.FlyTo(c.fighter);
        EXPECT_NEAR(rig.tracker->progressDistance(), c.progress, 1e-3f);
        ExpectNear(rig.tracker->progressPoint().position, {0, 1000, 0});
    }
}

TEST(RouteProgressTracker, ProgressCatchesUpWithAFighterFlyingTheLoopAndWrapsRoundIt) {
    Rig rig(Style::SmoothAlongRoute);
    rig.w.Frames(1);
    // 2 m a frame, twice round the 400 m square.
    float flown = 0;
    float lastProgress = 0;
    for (int frame = 0; frame < 400; ++frame) {
        flown += 2;
        rig.FlyTo(rig.route->GetRoutePosition(flown));
        EXPECT_GE(rig.tracker->progressDistance(), lastProgress);
        lastProgress = rig.tracker->progressDistance();
    }
    // The progress keeps counting past the loop's length; it trails the fighter by a little.
    EXPECT_GT(rig.tracker->progressDistance(), 780);
    EXPECT_LE(rig.tracker->progressDistance(), flown);
    EXPECT_LT(sf::math::Distance(rig.tracker->progressPoint().position, rig.fighter->transform().position()), 10);
}

TEST(RouteProgressTracker, SmoothTargetLeadsByTheOffsetAndTheMeasuredSpeed) {
    Rig rig(Style::SmoothAlongRoute);
    rig.tracker->lookAheadForTargetOffset = 30;
    rig.tracker->lookAheadForTargetFactor = 0.5f;
    rig.w.Frames(1);
    // Standing still: the target sits 30 m on, looking along the first side.
    sf::SceneObject* target = rig.tracker->FollowTarget();
    ExpectNear(target->transform().position(), {30, 1000, 0});
    ExpectNear(target->transform().forward(), {1, 0, 0});

    // One metre a frame at 60 frames a second: 60 m/s, the smoothed speed reaching it in time.
    const float dt = rig.w.frameTime();
    rig.FlyTo({1, 1000, 0});
    EXPECT_NEAR(rig.tracker->measuredSpeed(), 60 * dt, 1e-3f);
    for (int frame = 1; frame <= 600; ++frame) rig.FlyTo({1 + static_cast<float>(frame) * 0.01f, 1000, 0});
    // Slowed to 0.6 m/s for ten seconds: the speed has come down to it.
    EXPECT_NEAR(rig.tracker->measuredSpeed(), 0.6f, 0.05f);
    const float lead = rig.tracker->progressDistance() + 30 + 0.5f * rig.tracker->measuredSpeed();
    // The target was placed from the speed measured this frame, before the progress moved on.
    EXPECT_NEAR(target->transform().position().x, lead, 0.5f);
}

TEST(RouteProgressTracker, PointToPointTargetHopsOnWithinTheThreshold) {
    Rig rig(Style::PointToPoint);
    rig.fighter->transform().SetPosition({-50, 1000, -50});
    rig.w.Frames(1);
    sf::SceneObject* target = rig.tracker->FollowTarget();
    ExpectNear(target->transform().position(), kSquare[0]);

    struct Step {
        Vec3 fighter;
        int waypoint;
    };
    const Step steps[] = {
        {{-5, 1000, 0}, 0},          // exactly at the threshold: not yet
        {{-4.9f, 1000, 0}, 1},       // inside it: on to the next
        {{50, 1000, 0}, 1},          // on the way
        {{100, 1000, 4}, 2},         //
        {{100, 1000, 100}, 3},       //
        {{3, 1000, 100}, 0},         // and round to the first again
        {{60, 1060, 0}, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.fighter.x << "," << s.fighter.y << "," << s.fighter.z);
        rig.FlyTo(s.fighter);
        EXPECT_EQ(rig.tracker->waypointIndex(), s.waypoint);
        ExpectNear(target->transform().position(), kSquare[static_cast<std::size_t>(s.waypoint)]);
    }
}

TEST(RouteProgressTracker, DrawsALineToItsTargetAndMarksBothEnds) {
    Rig rig(Style::SmoothAlongRoute, kSquare, false);
    auto& renderer = rig.w->System<sf::Renderer>();
    rig.w.Frames(1);
    const std::size_t idle = renderer.debugLineCount();
    rig.tracker->DrawTracking();  // no target yet: nothing to draw
    EXPECT_EQ(renderer.debugLineCount(), idle);

    rig.tracker->route = rig.route;
    rig.tracker->ResetVariables();
    rig.w.Frames(1);
    const std::size_t before = renderer.debugLineCount();
    rig.tracker->DrawTracking();
    EXPECT_EQ(renderer.debugLineCount() - before, 1u + 2u * 12u);  // the line, and two boxes of 12 edges
}

}  // namespace
}  // namespace game

// Closed routes: where a distance along the loop lies (wrapping both ways), straight and
// curved, the two-waypoint loop, loops that cannot be measured, and the debug drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "game/ai/Route.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using sf::Vec3;

// The tolerance holds for each axis on its own, and a NaN on one of them fails too.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Waypoints are placed first and handed to the route afterwards, as scene data does.
Route* MakeRoute(sf::World& world, const std::vector<Vec3>& points, bool smooth) {
    sf::SceneObject* object = world.CreateObject("Route");
    Route* route = object->AddComponent<Route>();
    route->smoothRoute = smooth;
    for (const Vec3& p : points) {
        sf::SceneObject* waypoint = world.CreateObject("Waypoint", object);
        waypoint->transform().SetPosition(p);
        route->waypoints.emplace_back(waypoint);
    }
    // The route is handed back without being measured, so a test can still destroy a waypoint
    // first and have the loop built from the ones that are left.
    return route;
}

// A 100 by 50 rectangle, 300 m round, off the origin so that a zero position cannot pass.
const std::vector<Vec3> kRectangle{{10, 5, 10}, {110, 5, 10}, {110, 5, 60}, {10, 5, 60}};

TEST(Route, StraightLoopWrapsEveryDistanceIntoTheLoop) {
    sf::test::TestWorld w;
    Route* route = MakeRoute(w.world(), kRectangle, false);
    struct Case {
        float distance;
        Vec3 expected;
    };
    // The corners lie at 0, 100, 150 and 250 m, and 300 m is the first corner again. A distance of
    // -25 wraps to 275, 25 m down the last side from z = 60, so z = 35; both -260 and 340 wrap to
    // 40, so x = 50.
    const Case cases[] = {
        {0, {10, 5, 10}},        {300, {10, 5, 10}},     {-300, {10, 5, 10}},   {900, {10, 5, 10}},
        {100, {110, 5, 10}},     {150, {110, 5, 60}},    {250, {10, 5, 60}},    {40, {50, 5, 10}},
        {125, {110, 5, 35}},     {275, {10, 5, 35}},     {-25, {10, 5, 35}},    {-260, {50, 5, 10}},
        {340, {50, 5, 10}},      {299.5f, {10, 5, 10.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectNear(route->GetRoutePosition(c.distance), c.expected, 2e-3f);
    }
    EXPECT_FLOAT_EQ(route->Length(), 300);
}

TEST(Route, CurvePassesThroughEveryWaypointAndBulgesOutsideTheCorners) {
    sf::test::TestWorld w;
    Route* route = MakeRoute(w.world(), kRectangle, true);
    const float at[] = {0, 100, 150, 250};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ExpectNear(route->GetRoutePosition(at[k]), kRectangle[k]);
        // The shift is -2, -1, 0 and 1 laps in turn: the second corner is asked for at 100 - 300 =
        // -200 and the last at 250 + 300 = 550.
        ExpectNear(route->GetRoutePosition(at[k] + 300 * (k - 2)), kRectangle[k]);
    }
    // Along the first long side, the curve swings outside the rectangle (below z = 10).
    const Vec3 middle = route->GetRoutePosition(50);
    // Halfway between two waypoints, Catmull-Rom weighs the four points around by -1/16, 9/16,
    // 9/16 and -1/16. The corners before and after this side are at z = 60, so z = (-60 + 90 + 90
    // - 60) / 16 = 3.75.
    EXPECT_LT(middle.z, 10 - 0.5f);
    EXPECT_NEAR(middle.x, 60, 1e-3f);
    // And it has no breaks: neighbouring distances give neighbouring points all round.
    for (float s = -300; s < 300; s += 1) {
        // One metre of distance may move the point by more than a metre, as the curve is longer
        // than the side it spans. The limit of 3 m allows for that and still catches a jump at a
        // corner or at the wrap.
        EXPECT_LT(sf::math::Distance(route->GetRoutePosition(s), route->GetRoutePosition(s + 1)), 3.0f) << s;
    }
}

TEST(Route, CatmullRomRunsFromTheSecondPointToTheThird) {
    const Vec3 p0{-3, 1, 0}, p1{0, 0, 0}, p2{4, 2, 1}, p3{9, -1, 5};
    // The outer points only bend the curve: at 0 and 1 their weights are zero, so the ends land on
    // p1 and p2.
    ExpectNear(Route::CatmullRom(p0, p1, p2, p3, 0), p1, 1e-5f);
    ExpectNear(Route::CatmullRom(p0, p1, p2, p3, 1), p2, 1e-5f);
    // Evenly spaced points on a line give even steps along it.
    const Vec3 a{0, 0, 0}, step{2, 1, -1};
    ExpectNear(Route::CatmullRom(a, a + step, a + 2.0f * step, a + 3.0f * step, 0.25f), a + 1.25f * step, 1e-5f);
}

TEST(Route, TwoWaypointsMakeALoopThereAndBack) {
    sf::test::TestWorld w;
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        Route* route = MakeRoute(w.world(), {{0, 100, 0}, {0, 100, 80}}, smooth);
        EXPECT_FLOAT_EQ(route->GetRoutePosition(0).z, 0);
        EXPECT_FLOAT_EQ(route->Length(), 160);
        ExpectNear(route->GetRoutePosition(80), {0, 100, 80});
        // With two points the neighbours on either side wrap onto the same pair, so the curve
        // keeps to one line. Halfway out, z = (-80 + 0 + 720 - 0) / 16 = 40, the same as on the
        // straight loop.
        const Route::RoutePoint out = route->GetRoutePoint(40), back = route->GetRoutePoint(120);
        ExpectNear(out.position, {0, 100, 40}, 1e-2f);
        ExpectNear(back.position, {0, 100, 40}, 1e-2f);
        ExpectNear(out.direction, {0, 0, 1}, 1e-2f);
        ExpectNear(back.direction, {0, 0, -1}, 1e-2f);
    }
}

TEST(Route, RoutePointDirectionIsUnitAndRunsAlongTheLoop) {
    sf::test::TestWorld w;
    Route* route = MakeRoute(w.world(), kRectangle, false);
    struct Case {
        float distance;
        Vec3 direction;
    };
    // A distance of -80 wraps to 220, on the third side, which runs from 150 to 250 m. Each
    // distance is well inside a side, away from the turns.
    for (const Case& c : {Case{30, {1, 0, 0}}, Case{120, {0, 0, 1}}, Case{-80, {-1, 0, 0}}, Case{280, {0, 0, -1}}}) {
        SCOPED_TRACE(c.distance);
        const Route::RoutePoint p = route->GetRoutePoint(c.distance);
        ExpectNear(p.direction, c.direction, 1e-3f);
        EXPECT_NEAR(glm::length(p.direction), 1, 1e-4f);
    }
}

TEST(Route, LoopsThatCannotBeMeasuredGiveFiniteAnswers) {
    sf::test::TestWorld w;
    Route* single = MakeRoute(w.world(), {{7, 8, 9}}, true);
    EXPECT_FALSE(single->HasCache());
    ExpectNear(single->GetRoutePosition(55), {7, 8, 9});

    Route* none = MakeRoute(w.world(), {}, true);
    ExpectNear(none->GetRoutePosition(-3), {0, 0, 0});

    // All waypoints on one spot: no length to wrap by, yet no NaN reaches the follower.
    Route* stacked = MakeRoute(w.world(), {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, true);
    // A zero length would make the wrap a remainder by zero, and normalising a zero step gives NaN
    // as well. The direction comes back as zero instead, so a caller cannot count on a unit
    // vector.
    const Route::RoutePoint p = stacked->GetRoutePoint(12);
    ExpectNear(p.position, {1, 2, 3});
    ExpectNear(p.direction, {0, 0, 0});
}

TEST(Route, AWaypointDestroyedBeforeMeasuringIsLeftOutOfTheLoop) {
    sf::test::TestWorld w;
    Route* route = MakeRoute(w.world(), {{0, 0, 0}, {500, 0, 500}, {30, 0, 0}, {30, 0, 40}}, false);
    w->DestroyImmediate(route->waypoints[1].get());
    // 30 + 40 + 50 round the three left; no leg through the origin for the lost one.
    EXPECT_FLOAT_EQ(route->GetRoutePosition(0).x, 0);
    EXPECT_FLOAT_EQ(route->Length(), 120);
    ExpectNear(route->GetRoutePosition(50), {30, 0, 20});
    // The legs end at 30, 70 and 120 m, so 95 is 25 m into the last leg of 50: halfway from {30,
    // 0, 40} back to the start.
    ExpectNear(route->GetRoutePosition(95), {15, 0, 20});
}

TEST(Route, BuiltFromPointsItIsMeasuredAndEachWaypointFacesTheNext) {
    sf::test::TestWorld w;
    sf::SceneObject* scene = w->CreateObject("Battle");
    Route* route = Route::Build(w.world(), "North Patrol", kRectangle, false, scene);
    EXPECT_EQ(route->object().parent(), scene);
    EXPECT_TRUE(route->HasCache());
    EXPECT_FLOAT_EQ(route->Length(), 300);
    ASSERT_EQ(route->Waypoints().size(), 4u);
    // The last waypoint faces the first, as the loop is closed: from z = 60 back to z = 10 is
    // along -z.
    const Vec3 facing[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const sf::Transform& t = route->Waypoints()[k]->transform();
        ExpectNear(t.position(), kRectangle[k]);
        ExpectNear(t.forward(), facing[k]);
        EXPECT_EQ(t.parent(), &route->object().transform());
    }
    // Moving a waypoint changes nothing until the loop is measured again.
    route->Waypoints()[1]->transform().SetPosition({210, 5, 10});
    ExpectNear(route->GetRoutePosition(100), {110, 5, 10});
    route->CachePositionsAndDistances();
    // The first side is now 200 m and the second runs slantwise from {210, 5, 10} to {110, 5, 60},
    // about 111.8 m. With the unchanged 100 and 50 that makes about 461.8 m.
    EXPECT_NEAR(route->Length(), 350 + std::sqrt(100.0f * 100 + 50 * 50), 1e-2f);
    ExpectNear(route->GetRoutePosition(200), {210, 5, 10});
}

TEST(Route, DrawsItselfAsDebugLines) {
    sf::test::TestWorld w;
    auto& renderer = w->System<sf::Renderer>();
    Route* straight = MakeRoute(w.world(), kRectangle, false);
    const std::size_t before = renderer.debugLineCount();
    straight->DrawRoute();
    EXPECT_EQ(renderer.debugLineCount() - before, 4u);

    Route* curve = MakeRoute(w.world(), kRectangle, true);
    curve->visualisationSubsteps = 40;
    const std::size_t beforeCurve = renderer.debugLineCount();
    curve->DrawRoute();
    // The substeps are spread over the whole loop, not counted per side, which would give 160
    // lines here.
    EXPECT_EQ(renderer.debugLineCount() - beforeCurve, 40u);

    Route* single = MakeRoute(w.world(), {{1, 1, 1}}, true);
    const std::size_t beforeSingle = renderer.debugLineCount();
    single->DrawRoute();
    EXPECT_EQ(renderer.debugLineCount(), beforeSingle);
}

}  // namespace
}  // namespace game

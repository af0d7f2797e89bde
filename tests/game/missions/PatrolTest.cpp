/*
 * Steps a Patrol unit round a list of waypoints and checks its route, speed, rests and facing.
 * PatrolRig builds the unit and the point objects; Watch advances the world frame by frame and
 * turns positions into a list of stops, which the ring test compares with times worked out from
 * speed and wait. The other tests read the patrol's own state directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "game/missions/Patrol.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::SceneObject;
using sf::Vec3;

struct PatrolRig {
    sf::test::TestWorld t;
    Patrol* patrol = nullptr;

    explicit PatrolRig(const std::vector<Vec3>& points, const Vec3& start = Vec3(0)) {
        SceneObject* unit = t->CreateObject("patroller");
        unit->transform().SetPosition(start);
        patrol = unit->AddComponent<Patrol>();
        for (const Vec3& p : points) {
            SceneObject* point = t->CreateObject("patrol point");
            point->transform().SetPosition(p);
            patrol->waypoints.emplace_back(point);
        }
    }
    Vec3 position() const { return patrol->transform().position(); }
};

// Arrivals and departures at each point, in game time, over `seconds`.
struct Stop {
    int point;
    // left stays -1 if the unit is still on the point when the watch ends.
    float arrived, left;
};

std::vector<Stop> Watch(PatrolRig& rig, const std::vector<Vec3>& points, float seconds) {
    std::vector<Stop> stops;
    // The point the unit stood on in the previous frame, or -1 between points; a stop is opened or
    // closed only when this changes.
    int at = -1;
    const int frames = static_cast<int>(seconds / rig.t.frameTime());
    for (int i = 0; i < frames; ++i) {
        rig.t.Frames(1);
        int here = -1;
        for (int p = 0; p < static_cast<int>(points.size()); ++p) {
            if (sf::math::Distance(rig.position(), points[p]) < 1e-4f) here = p;
        }
        if (here != at) {
            if (at >= 0) stops.back().left = rig.t->gameTime();
            if (here >= 0) stops.push_back({here, rig.t->gameTime(), -1});
            at = here;
        }
    }
    return stops;
}

TEST(Patrol, RestsItsWaitTimeOnEachPointAndWalksTheRingAtItsSpeed) {
    // The unit starts on the ring's last point but has walked off it by the first sample, so the
    // first stop recorded is point 0.
    const std::vector<Vec3> square{{4, 0, 0}, {4, 0, 4}, {0, 0, 4}, {0, 0, 0}};
    struct Case {
        float speed, wait;
    };
    const Case cases[] = {{2, 1}, {4, 0.5f}, {1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s, " << c.wait << " s rest");
        PatrolRig rig(square);
        // The first case leaves the fields alone, so it also checks the defaults of 2 m/s and 1 s.
        if (c.speed != 2 || c.wait != 1) {
            rig.patrol->_speed = c.speed;
            rig.patrol->_waitTime = c.wait;
        }
        const float leg = 4 / c.speed;
        // Lasts half a second past the fifth arrival: at 2 m/s with 1 s rests, arrivals are due at
        // 2, 5, 8, 11 and 14 s and the watch runs 14.5 s.
        const std::vector<Stop> stops = Watch(rig, square, 4 * (leg + c.wait) + leg + 0.5f);
        ASSERT_GE(stops.size(), 5u);
        const float frame = rig.t.frameTime();
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(stops[i].point, static_cast<int>(i % 4)) << "the points in turn, round the ring";
            // Each stop also holds the frame it arrives in and the one it settles in.
            const float expectedArrival = (i + 1) * leg + i * c.wait;
            EXPECT_GE(stops[i].arrived, expectedArrival - 2 * frame);
            // Lateness may grow by two frames for each earlier stop, so the fifth arrival is
            // allowed 2 * 4 + 2 = 10 frames.
            EXPECT_LE(stops[i].arrived, expectedArrival + (2 * i + 2) * frame);
            // The watch is timed to end during the fifth rest, so that stop has no departure to
            // check.
            if (i < 4) {
                EXPECT_GE(stops[i].left - stops[i].arrived, c.wait) << "its rest";
                EXPECT_LE(stops[i].left - stops[i].arrived, c.wait + 3 * frame) << "its rest";
            }
        }
    }
}

TEST(Patrol, FacesThePointItWalksTo) {
    PatrolRig rig({{10, 0, 0}, {10, 0, 10}});
    rig.t.Seconds(1);
    EXPECT_NEAR(rig.patrol->transform().forward().x, 1, 1e-4f);
    // The first 10 m take 5 s at the default speed and the rest 1 s, so at 6.5 s the unit is about
    // half a second into its second leg.
    rig.t.Seconds(5.5f);  // there, rested, and off toward +z
    EXPECT_NEAR(rig.patrol->transform().forward().z, 1, 1e-4f);
    EXPECT_EQ(rig.patrol->_currentWaypointIndex, 1);
}

TEST(Patrol, ADefaultUnitStandsOneSecondOnItsOnlyPointAtATime) {
    PatrolRig rig({{0, 0, 0}});
    rig.t.Frames(1);
    EXPECT_TRUE(rig.patrol->_waiting) << "already there: it rests";
    EXPECT_EQ(rig.patrol->_currentWaypointIndex, 0) << "one point wraps onto itself";
    rig.t.Seconds(0.9f);
    EXPECT_TRUE(rig.patrol->_waiting);
    rig.t.Seconds(0.2f);
    EXPECT_TRUE(rig.patrol->_waiting) << "rested, snapped onto the point again, and resting anew";
    // A counter this low shows that a new rest has begun; one unbroken rest would have counted
    // past 1 s.
    EXPECT_LT(rig.patrol->_waitCounter, 0.2f);
    EXPECT_EQ(rig.position(), Vec3(0));
}

}  // namespace
}  // namespace game

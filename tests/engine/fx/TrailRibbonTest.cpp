/*
 * Checks how a moving object lays, ages and drops trail points, and how those points become a
 * strip of triangles facing the camera. The tests run in fresh worlds on a trail from MakeTrail,
 * which lives one second with a spacing of one unit unless a test changes it. Fly moves the object
 * first and then runs the frame, so the trail sees the new position in that same frame. The
 * expected counts follow from the world's frame step, the distance moved per frame and the trail's
 * limits.
 */
#include <gtest/gtest.h>

#include "engine/fx/TrailRibbon.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

TrailRibbon* MakeTrail(test::TestWorld& t) {
    auto* obj = t->CreateObject("trail");
    auto* trail = obj->AddComponent<TrailRibbon>();
    trail->time = 1;
    trail->minVertexDistance = 1;
    return trail;
}

// Moves the trail's object by `step` each frame for `frames` frames.
void Fly(test::TestWorld& t, TrailRibbon& trail, const Vec3& step, int frames) {
    for (int i = 0; i < frames; ++i) {
        trail.transform().SetPosition(trail.transform().position() + step);
        t.Frames(1);
    }
}

TEST(TrailRibbon, LaysAPointEachTimeTheTransformHasMovedTheMinimumDistance) {
    struct Case {
        float step, minDistance;
        int frames;
        int expected;
    };
    // 40 steps of 0.25 cover 10 units, which is 10 points plus the first. A step of 2 is longer
    // than the spacing and still lays one point a frame, not two. The steps are exact in binary,
    // so rounding cannot shift a count.
    for (const Case c : {Case{0.25f, 1, 40, 11}, Case{2, 1, 10, 11}, Case{0.125f, 0.5f, 40, 11}}) {
        test::TestWorld t(0.01f);
        auto* trail = MakeTrail(t);
        trail->minVertexDistance = c.minDistance;
        t.Frames(1);  // the first point where it starts
        Fly(t, *trail, {0, 0, c.step}, c.frames);
        EXPECT_EQ(trail->pointCount(), c.expected) << "step " << c.step;
        for (int i = 1; i < trail->pointCount(); ++i) {
            EXPECT_GE(math::Distance(trail->GetPoint(i).position, trail->GetPoint(i - 1).position),
                      c.minDistance - 1e-4f);
        }
    }
}

TEST(TrailRibbon, PointsExpireAfterTheirTime) {
    test::TestWorld t(0.02f);
    auto* trail = MakeTrail(t);
    trail->time = 0.51f;
    Fly(t, *trail, {1, 0, 0}, 20);  // 0.4 s, one point a frame
    EXPECT_EQ(trail->pointCount(), 20);
    Fly(t, *trail, {1, 0, 0}, 30);
    // Frames are 0.02 s apart, so the ages 0, 0.02 up to 0.50 survive: 26 points. The odd 0.51
    // lies between two frames, out of reach of rounding.
    EXPECT_EQ(trail->pointCount(), 26) << "only the points of the last 0.51 s";
    for (int i = 0; i < trail->pointCount(); ++i) EXPECT_LT(trail->GetAge(i), 0.51f);
    // The object now stands still and lays nothing. After 0.5 s the newest point is 0.50 s old and
    // the one before it 0.52 s, so one is left for the next frame to expire.
    t.Seconds(0.5f);
    EXPECT_EQ(trail->pointCount(), 1);
    t.Frames(1);
    EXPECT_EQ(trail->pointCount(), 0);
}

TEST(TrailRibbon, LaysNothingWhileNotEmittingAndClearEmptiesIt) {
    test::TestWorld t(0.02f);
    auto* trail = MakeTrail(t);
    Fly(t, *trail, {0, 2, 0}, 5);
    EXPECT_EQ(trail->pointCount(), 5);
    trail->emitting = false;
    Fly(t, *trail, {0, 2, 0}, 5);
    EXPECT_EQ(trail->pointCount(), 5);
    trail->Clear();
    EXPECT_EQ(trail->pointCount(), 0);
    trail->emitting = true;
    Fly(t, *trail, {0, 2, 0}, 3);
    EXPECT_EQ(trail->pointCount(), 3);
}

TEST(TrailRibbon, OldestPointsGiveWayBeyondMaxPoints) {
    test::TestWorld t(0.02f);
    auto* trail = MakeTrail(t);
    trail->maxPoints = 8;
    // A life this long leaves maxPoints as the only limit that can remove points here.
    trail->time = 100;
    Fly(t, *trail, {0, 0, 3}, 20);
    EXPECT_EQ(trail->pointCount(), 8);
    // The 20 points lie at z = 3 to 60. The last 8 remain, oldest first, so index 0 is the 13th.
    EXPECT_NEAR(trail->GetPoint(0).position.z, 13 * 3, 1e-3f);
    EXPECT_NEAR(trail->GetPoint(7).position.z, 20 * 3, 1e-3f);
}

TEST(TrailRibbon, RibbonFacesTheCameraWithWidthAndColourOverLife) {
    test::TestWorld t(0.02f);
    auto* trail = MakeTrail(t);
    trail->widthMultiplier = 2;
    trail->widthOverLife = Curve::Linear({{0, 1}, {1, 0}});
    trail->colorOverLife = Gradient::Linear({1, 1, 1, 1}, {1, 0, 0, 0});
    Fly(t, *trail, {0, 0, 2}, 25);  // 0.5 s along +z, one point a frame
    // No frame runs after this move, so no point is laid here, yet the ribbon must still reach the
    // transform.
    trail->transform().SetPosition(trail->transform().position() + Vec3(0, 0, 0.5f));  // head between points

    const FxView view = FxView::FromPose({30, 0, 25}, math::LookRotation({-1, 0, 0}));
    DynamicMesh ribbon;
    // Vertices are stored relative to this origin, and pos() adds it back.
    const Vec3 origin(0, 0, 20);
    trail->BuildGeometry(view, ribbon, origin);
    auto pos = [&](std::size_t i) { return ribbon.vertices[i].position + origin; };
    const int points = trail->pointCount() + 1;  // and the head
    // Two vertices a point and two triangles a gap: 25 points and the head give 52 vertices and 50
    // triangles.
    ASSERT_EQ(ribbon.vertices.size(), static_cast<std::size_t>(points) * 2);
    ASSERT_EQ(ribbon.triangleCount(), static_cast<std::size_t>(points - 1) * 2);
    for (std::size_t i = 0; i < ribbon.indices.size(); i += 3) {
        const Vec3 a = pos(ribbon.indices[i]), b = pos(ribbon.indices[i + 1]), c = pos(ribbon.indices[i + 2]);
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), view.position - a), 0) << "front face toward the camera";
    }
    for (int i = 0; i < points; ++i) {
        const Vec3 a = pos(i * 2), b = pos(i * 2 + 1);
        const float age = i < trail->pointCount() ? trail->GetAge(i) : 0.0f;
        const float life = age / trail->time;
        EXPECT_NEAR(math::Distance(a, b), 2 * (1 - life), 1e-3f) << "width at point " << i;
        EXPECT_NEAR(std::fabs(a.y - b.y), 2 * (1 - life), 1e-3f) << "spread across the view, along y";
        EXPECT_NEAR(ribbon.vertices[i * 2].color.g, 1 - life, 1e-3f);
        EXPECT_NEAR(ribbon.vertices[i * 2].color.a, 1 - life, 1e-3f);
    }
    EXPECT_NEAR(pos(ribbon.vertices.size() - 1).z, trail->transform().position().z, 1e-4f) << "the head is at the transform";
}

}  // namespace
}  // namespace sf

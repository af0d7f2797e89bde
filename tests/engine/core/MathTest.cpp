/*
 * Fixes the conventions that the math helpers, Transform and Curve follow: left-handed axes,
 * angles in degrees and Euler order Z, X, Y. Rotations are mostly checked by turning a known
 * vector or by the angle between two quaternions, because different numbers can describe the same
 * rotation. The transform case moves one child through several parents, so each step depends on
 * the pose the previous one left.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, LeftHandedRotationsTurnClockwiseSeenFromTheAxis) {
    struct Case { Vec3 euler; Vec3 in; Vec3 out; };
    const Case cases[] = {
        {{0, 90, 0}, math::Forward, math::Right},   // yaw right
        {{90, 0, 0}, math::Forward, math::Down},    // pitch +90: nose down
        {{0, 0, 90}, math::Right, math::Up},        // roll +90: right wing up... seen from +z clockwise
        {{0, -90, 0}, math::Forward, math::Left},
    };
    for (const auto& c : cases) ExpectNear(math::Euler(c.euler) * c.in, c.out);
}

TEST(Math, EulerAppliesZThenXThenYAndReadsBack) {
    Quat q = math::Euler(30, 40, 50);
    // With quaternions the rightmost factor acts first: 50 about forward, then 30 about right,
    // then 40 about up.
    Quat manual = math::AngleAxis(40, math::Up) * math::AngleAxis(30, math::Right) * math::AngleAxis(50, math::Forward);
    EXPECT_LT(math::Angle(q, manual), 1e-3f);
    const Vec3 angles[] = {{10, 20, 30}, {350, 200, 5}, {80, 0, 0}, {0, 270, 359}};
    for (const Vec3& e : angles) {
        Vec3 back = math::EulerAngles(math::Euler(e));
        // Compares the rotations, not the angles, since the angles read back may be another triple
        // for the same turn.
        EXPECT_LT(math::Angle(math::Euler(back), math::Euler(e)), 1e-2f);
    }
    ExpectNear(math::EulerAngles(math::Euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
}

TEST(Math, LookRotationFromToAndTowards) {
    ExpectNear(math::LookRotation(math::Right) * math::Forward, math::Right);
    ExpectNear(math::LookRotation(math::Right) * math::Up, math::Up);
    ExpectNear(math::FromToRotation(math::Up, math::Forward) * math::Up, math::Forward);
    Quat halfway = math::RotateTowards(math::Identity, math::Euler(0, 90, 0), 45);
    EXPECT_NEAR(math::Angle(math::Identity, halfway), 45.0f, 1e-2f);
    EXPECT_NEAR(math::Angle(math::Forward, math::Right), 90.0f, 1e-4f);
    EXPECT_NEAR(math::SignedAngle(math::Forward, math::Right, math::Up), 90.0f, 1e-4f);
    // The blend factor is held at 1, so 2.0 gives 10 and not 20.
    EXPECT_FLOAT_EQ(math::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(math::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // Takes the short way across the wrap: 350 to 10 is +20, not -340.
    EXPECT_FLOAT_EQ(math::DeltaAngle(350, 10), 20.0f);
}

TEST(Transform, WorldAndLocalConversionsThroughAHierarchy) {
    test::TestWorld t;
    auto* parent = t->CreateObject("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(math::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    auto* child = t->CreateObject("c", parent);
    child->transform().SetLocalPosition({0, 0, 1});
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0) and moved
    // by (10, 0, 0), giving (12, 0, 0).
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), math::Right);
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    child->transform().SetParent(nullptr);  // keeps its world pose
    ExpectNear(child->transform().position(), {12, 0, 0});
    // The scale of 2 came from the parent; to look the same without it, the child has to take it
    // over as its own.
    ExpectNear(child->transform().localScale(), {2, 2, 2});
    child->transform().SetParent(&parent->transform(), false);  // keeps its local pose
    ExpectNear(child->transform().localPosition(), {12, 0, 0});
    parent->transform().SetParent(&child->transform());  // a cycle is refused
    EXPECT_EQ(parent->transform().parent(), nullptr);
}

}  // namespace
}  // namespace sf

#include "engine/core/Curve.h"

namespace sf {
namespace {

TEST(Curve, LinearKeysInterpolateAndHoldTheirEnds) {
    Curve c = Curve::Linear({{0, 0.4f}, {0.5f, 1.0f}, {1, 0.6f}});
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0.4f);
    // Half way between the keys 0.4 and 1.0 gives 0.7; the next check lies half way between 1.0
    // and 0.6, giving 0.8.
    EXPECT_NEAR(c.Evaluate(0.25f), 0.7f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(0.75f), 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(c.Evaluate(3), 0.6f);
    Curve flat{{0, 1, 0, 0}, {1, 3, 0, 0}};
    EXPECT_NEAR(flat.Evaluate(0.5f), 2.0f, 1e-5f);  // smooth step through the middle
    // Zero slopes at both keys make a slow start: at 0.1 the curve is near 1.06, where a straight
    // line would already be at 1.2.
    EXPECT_LT(flat.Evaluate(0.1f), 1.1f);
}

}  // namespace
}  // namespace sf

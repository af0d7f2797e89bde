/*
 * Checks how rigid bodies move under the fixed-step simulation and how they share poses with their
 * objects' transforms. The tests set up a body, run whole frames with TestWorld::Frames and
 * compare the outcome with values derived from the step length. For a dynamic body the step writes
 * its pose to the transform, and a transform moved between frames is taken in by the next one; a
 * kinematic body follows its transform and gets its velocity from that motion. Other tests cover
 * forces, constraints, sleeping, fast bodies, drawing between steps, and colliders that gain, lose
 * or change their body.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace sf {
namespace {

// Used both as the frame length and as the physics step in the formulas, so Frames(n) advances n
// steps. The interpolation test picks a different frame length on purpose.
constexpr float kStep = 0.02f;
constexpr float kG = 9.81f;

// A dynamic ball that changes its motion only through what the test applies or sets: gravity and
// angular drag are switched off. The tests that expect constant velocity also rely on the body
// starting with no linear drag.
SceneObject* FloatingBall(World& w, const Vec3& at, float mass = 1.0f) {
    SceneObject* ball = test::MakeBall(w, "ball", at, 0.5f);
    auto* body = ball->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetMass(mass);
    body->SetAngularDrag(0);
    return ball;
}

TEST(RigidBody, FallsUnderGravityOneStepPerPhysicsStep) {
    test::TestWorld t(kStep);
    SceneObject* ball = test::MakeBall(t.world(), "ball", Vec3(0, 100, 0), 0.5f);
    auto* body = ball->GetComponent<RigidBody>();
    const int steps = 50;
    t.Frames(steps);
    EXPECT_EQ(t->System<PhysicsWorld>().stepCount(), static_cast<std::uint64_t>(steps));
    EXPECT_NEAR(body->velocity().y, -kG * kStep * steps, 1e-3f);
    // Velocity first, then position, each step: y drops by g dt^2 n(n+1)/2.
    const float fallen = kG * kStep * kStep * steps * (steps + 1) / 2.0f;
    EXPECT_NEAR(ball->transform().position().y, 100.0f - fallen, 1e-3f);
    EXPECT_EQ(ball->transform().position(), body->position()) << "the pose is written back each step";
    EXPECT_FLOAT_EQ(ball->transform().position().x, 0.0f);
}

// Compares where balls come to rest with the height field's own surface, which shows that contacts
// use the same triangles as SampleHeight.
TEST(RigidBody, ABallDroppedOnATerrainComesToRestOnItsSurface) {
    test::TestWorld t(kStep);
    auto field = test::MakeHills(65, 64.0f, 2.0f);
    const Vec3 origin(-30, 5, 12);  // the terrain's corner
    test::MakeTerrain(t.world(), "terrain", field, origin);
    const float r = 0.1f;
    // The first two spots mirror each other across the x = z diagonal, so they land on the two
    // different triangles of one cell.
    const Vec2 spots[] = {{10.3f, 10.8f}, {10.8f, 10.3f}, {33.55f, 7.25f}, {50.1f, 41.9f}, {5.5f, 60.45f}};
    std::vector<RigidBody*> bodies;
    for (const Vec2& s : spots) {
        SceneObject* ball = test::MakeBall(t.world(), "ball", origin + Vec3(s.x, 20.0f, s.y), r);
        auto* body = ball->GetComponent<RigidBody>();
        // With x and z frozen each ball drops straight onto its spot and cannot roll down the
        // slope, so the expected height can be computed for a known point.
        body->SetConstraints(BodyConstraints::FreezePositionX | BodyConstraints::FreezePositionZ | BodyConstraints::FreezeRotation);
        body->SetCollisionDetection(CollisionDetection::Continuous);  // 35 cm a step at the end of the fall
        bodies.push_back(body);
    }
    // Four seconds: a fall of 20 m takes about two, and the rest lets the balls settle.
    t.Frames(200);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Vec2 s = spots[i];
        const float h = field->SampleHeight(s.x, s.y);
        // The triangle under the spot, from heights a centimetre either side within it.
        const float e = 0.01f;
        const Vec3 n = math::Normalized(Vec3(field->SampleHeight(s.x - e, s.y) - field->SampleHeight(s.x + e, s.y), 2 * e,
                                             field->SampleHeight(s.x, s.y - e) - field->SampleHeight(s.x, s.y + e)));
        // A ball on a slope touches it beside its lowest point, so its centre is r / n.y above the
        // surface, measured vertically. On a 30 degree slope n.y is 0.866 and a 0.1 m ball sits
        // 0.115 m up instead of 0.1.
        const float expected = origin.y + h + r / n.y;
        EXPECT_NEAR(bodies[i]->position().y, expected, 0.01f) << "at " << s.x << ", " << s.y;
        EXPECT_TRUE(std::fabs(bodies[i]->velocity().y) < 0.05f);
    }
}

// Each step divides the velocity by 1 + drag * step. The linear factor is 1.2, so 100 m/s falls to
// about 16.15 after ten steps; the angular factor is 1.1, so 3 rad/s falls to about 1.157. An
// exponential decay would give other values.
TEST(RigidBody, DragDividesVelocityEachStep) {
    test::TestWorld t(kStep);
    SceneObject* ball = FloatingBall(t.world(), Vec3(0));
    auto* body = ball->GetComponent<RigidBody>();
    body->SetDrag(10.0f);
    body->SetAngularDrag(5.0f);
    body->SetVelocity(Vec3(0, 0, 100));
    body->SetAngularVelocity(Vec3(0, 3, 0));
    t.Frames(10);
    EXPECT_NEAR(body->velocity().z, 100.0f / std::pow(1.0f + 10.0f * kStep, 10.0f), 1e-2f);
    EXPECT_NEAR(body->angularVelocity().y, 3.0f / std::pow(1.0f + 5.0f * kStep, 10.0f), 1e-3f);
}

// One row per force kind, with the speed that the same push must produce under that kind's rule.
struct ForceCase {
    const char* name;
    ForceKind mode;
    float velocityAfterOneStep;  // for 4 units along z on a 2 kg body
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByTheirOwnRule) {
    test::TestWorld t(kStep);
    SceneObject* ball = FloatingBall(t.world(), Vec3(0), 2.0f);
    auto* body = ball->GetComponent<RigidBody>();
    t.Frames(1);
    body->AddForce(Vec3(0, 0, 4), GetParam().mode);
    body->AddTorque(Vec3(0, 4, 0), GetParam().mode);
    t.Frames(1);
    EXPECT_NEAR(body->velocity().z, GetParam().velocityAfterOneStep, 1e-4f);
    // Only the sign of the spin is checked; its size depends on the ball's moment of inertia,
    // which this test does not compute.
    EXPECT_GT(body->angularVelocity().y, 0.0f);
    // A further step without a new push must leave the speed unchanged, so the force was cleared
    // after use and was not applied twice.
    t.Frames(1);
    EXPECT_NEAR(body->velocity().z, GetParam().velocityAfterOneStep, 1e-4f) << "a force lasts one step";
}

// Force and Impulse divide by the 2 kg mass, and Force and Acceleration multiply by the 0.02 s
// step. The four results are 0.04, 0.08, 2 and 4 m/s, all different, so mixing up two kinds makes
// a case fail.
INSTANTIATE_TEST_SUITE_P(RigidBody, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceKind::Force, 4.0f / 2.0f * kStep},
                                           ForceCase{"Acceleration", ForceKind::Acceleration, 4.0f * kStep},
                                           ForceCase{"Impulse", ForceKind::Impulse, 4.0f / 2.0f},
                                           ForceCase{"VelocityChange", ForceKind::VelocityChange, 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RigidBody, FrozenAxesNeitherMoveNorTurn) {
    test::TestWorld t(kStep);
    test::MakeBox(t.world(), "ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    // Both runs start from the same tilted pose with the same sideways speed, so the constraints
    // are the only difference between them.
    auto drop = [&](BodyConstraints constraints) {
        SceneObject* box = test::MakeBox(t.world(), "box", Vec3(0, 3, 0), Vec3(1, 1, 1));
        box->transform().SetRotation(math::Euler(0, 0, 30));  // lands on an edge
        auto* body = box->AddComponent<RigidBody>();
        body->SetConstraints(constraints);
        body->SetVelocity(Vec3(1, 0, 0));
        return box;
    };
    SceneObject* free = drop(BodyConstraints::None);
    t.Frames(150);
    EXPECT_GT(math::Angle(free->transform().rotation(), math::Euler(0, 0, 30)), 10.0f) << "tips over";
    // The first box must be gone before the second drop, or the two could collide and spoil the
    // comparison.
    t->DestroyImmediate(free);

    SceneObject* held = drop(BodyConstraints::FreezeRotation | BodyConstraints::FreezePositionX);
    t.Frames(150);
    EXPECT_LT(math::Angle(held->transform().rotation(), math::Euler(0, 0, 30)), 0.01f);
    EXPECT_FLOAT_EQ(held->transform().position().x, 0.0f);
    // Held at 30 degrees, the cube rests on its edge with its centre at 0.5 * (cos 30 + sin 30),
    // about 0.68 m, so below 1 means that it reached the ground.
    EXPECT_LT(held->transform().position().y, 1.0f) << "still falls: y is free";
}

// A transform changed from outside must win over the pose the body last wrote, or the next
// write-back would undo the move.
TEST(RigidBody, MovingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
    test::TestWorld t(kStep);
    SceneObject* ball = test::MakeBall(t.world(), "ball", Vec3(0, 50, 0), 0.5f);
    auto* body = ball->GetComponent<RigidBody>();
    t.Frames(10);
    const float speed = body->velocity().y;
    ball->transform().SetPosition(Vec3(7, 80, -3));
    t.Frames(1);
    EXPECT_NEAR(body->position().x, 7.0f, 1e-4f);
    // After ten steps the speed is -1.962 m/s. The next step makes it -2.158 and moves the ball
    // 0.043 m down from its new height, to about 79.957.
    EXPECT_NEAR(body->position().y, 80.0f + (speed - kG * kStep) * kStep, 1e-3f) << "one step on from the new place";
    EXPECT_NEAR(body->velocity().y, speed - kG * kStep, 1e-3f);
}

TEST(RigidBody, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    test::TestWorld t(kStep);
    test::MakeBox(t.world(), "ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    SceneObject* ball = test::MakeBall(t.world(), "ball", Vec3(0, 0.5f, 0), 0.5f);
    SceneObject* paddle = test::MakeBox(t.world(), "paddle", Vec3(-3, 1, 0), Vec3(0.5f, 2, 3));
    auto* kinematic = paddle->AddComponent<RigidBody>();
    kinematic->SetKinematic(true);
    for (int frame = 0; frame < 50; ++frame) {
        // Fifty moves of 0.1 m carry the paddle from x = -3 to 2. Its front face starts at -2.75
        // and meets the ball's near side at -0.5 after about 23 frames, so frame 10 measures the
        // velocity before any contact.
        paddle->transform().Translate(Vec3(0.1f, 0, 0), Space::World);
        t.Frames(1);
        if (frame == 10) {
            EXPECT_NEAR(kinematic->velocity().x, 0.1f / kStep, 1e-3f) << "velocity from its motion";
        }
    }
    EXPECT_NEAR(paddle->transform().position().x, 2.0f, 1e-4f) << "goes exactly where its transform says";
    EXPECT_NEAR(kinematic->position().x, 2.0f, 1e-4f);
    // The paddle's front ends at 2.25, so a ball still ahead of it has its centre well past 2.2.
    EXPECT_GT(ball->transform().position().x, 2.2f) << "the ball was pushed ahead of the paddle";
    EXPECT_FALSE(kinematic->IsSleeping());
    t.Frames(300);
    EXPECT_FALSE(kinematic->IsSleeping()) << "kinematic bodies never sleep";
    EXPECT_NEAR(kinematic->velocity().x, 0.0f, 1e-4f) << "at rest once its transform stays put";
}

// Each frame's 4 m move gives the kinematic body 4 / 0.02 = 200 m/s, and switching it to dynamic
// must keep that speed. Ten carried frames and ten free steps cover 40 m each, so the missile ends
// at z = 80.
TEST(RigidBody, ALaunchedKinematicBodyFliesOnWithTheVelocityItWasCarriedAt) {
    test::TestWorld t(kStep);
    SceneObject* missile = test::MakeBall(t.world(), "missile", Vec3(0, 100, 0), 0.2f, true);
    auto* body = missile->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    for (int frame = 0; frame < 10; ++frame) {
        missile->transform().Translate(Vec3(0, 0, 4), Space::World);  // carried at 200 m/s
        t.Frames(1);
    }
    body->SetKinematic(false);
    t.Frames(10);
    EXPECT_NEAR(body->velocity().z, 200.0f, 0.01f);
    EXPECT_NEAR(missile->transform().position().z, 80.0f, 0.01f);
    body->SetUseGravity(true);
    t.Frames(1);
    EXPECT_NEAR(body->velocity().y, -kG * kStep, 1e-4f) << "and falls once gravity is on";
}

TEST(RigidBody, MovePositionArrivesAtTheEndOfTheNextStep) {
    test::TestWorld t(kStep);
    SceneObject* lift = test::MakeBox(t.world(), "lift", Vec3(0), Vec3(1, 1, 1));
    auto* body = lift->AddComponent<RigidBody>();
    body->SetKinematic(true);
    // The move is held until the step runs, so the transform still reads the old position just
    // after the call. The body then covers the gap within one step, which gives 0.3 / 0.02 = 15
    // m/s.
    body->MovePosition(Vec3(0, 0.3f, 0));
    body->MoveRotation(math::Euler(0, 90, 0));
    EXPECT_EQ(lift->transform().position(), Vec3(0)) << "not before the step";
    t.Frames(1);
    EXPECT_NEAR(lift->transform().position().y, 0.3f, 1e-5f);
    EXPECT_LT(math::Angle(lift->transform().rotation(), math::Euler(0, 90, 0)), 0.01f);
    EXPECT_NEAR(body->velocity().y, 0.3f / kStep, 1e-3f);
}

TEST(RigidBody, WithoutCollisionDetectionABodyPassesThroughButQueriesStillSeeIt) {
    test::TestWorld t(kStep);
    test::MakeBox(t.world(), "ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    SceneObject* ball = test::MakeBall(t.world(), "ball", Vec3(0, 2, 0), 0.5f);
    ball->GetComponent<RigidBody>()->SetDetectCollisions(false);
    t.Frames(60);
    const float y = ball->transform().position().y;
    // Sixty steps of free fall cover about 7.18 m, so the ball ends near y = -5.2, well below the
    // ground's underside at -1.
    EXPECT_LT(y, -2.0f);
    // The ray starts 10 m below the ball and points up, so it meets the ball before it could reach
    // the ground box above.
    auto hit = Physics::Raycast(Vec3(0, y - 10, 0), Vec3(0, 1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, ball);
}

// One row per detection mode, with whether the wall should hold the shot back.
struct CcdCase {
    const char* name;
    CollisionDetection mode;
    bool stopsAtWall;
};

class ContinuousCollision : public ::testing::TestWithParam<CcdCase> {};

TEST_P(ContinuousCollision, DecidesWhetherAFastSmallBodyTunnelsThroughAThinWall) {
    test::TestWorld t(kStep);
    test::MakeBox(t.world(), "wall", Vec3(0, 0, 10), Vec3(10, 10, 0.1f));
    SceneObject* shot = test::MakeBall(t.world(), "shot", Vec3(0), 0.1f);
    auto* body = shot->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetCollisionDetection(GetParam().mode);
    // Step ends fall at z = 6 and z = 12, and the 0.2 m wide ball overlaps the 0.1 m wall at
    // neither. Discrete detection looks only at those places and misses the wall; continuous
    // detection has to notice the crossing in between.
    body->SetVelocity(Vec3(0, 0, 300));  // 6 m a step
    t.Frames(5);
    EXPECT_EQ(shot->transform().position().z < 10.0f, GetParam().stopsAtWall) << shot->transform().position().z;
}

INSTANTIATE_TEST_SUITE_P(RigidBody, ContinuousCollision,
                         ::testing::Values(CcdCase{"Discrete", CollisionDetection::Discrete, false},
                                           CcdCase{"Continuous", CollisionDetection::Continuous, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The body's own position must stay at the last step while the transform shows a drawn position. A
// frame length that is not a whole number of steps leaves time over, and that leftover sets how
// far the two lie apart.
TEST(RigidBody, InterpolationDrawsBetweenStepsWhileTheBodyKeepsItsOwnPose) {
    test::TestWorld t(0.03f);  // a frame and a half per step
    SceneObject* ball = FloatingBall(t.world(), Vec3(0));
    auto* body = ball->GetComponent<RigidBody>();
    body->SetInterpolation(Interpolation::Interpolate);
    body->SetVelocity(Vec3(10, 0, 0));
    // A reference ball without interpolation, 5 m away so that the two cannot touch. Both must end
    // with the same body position whatever drawing mode the first one used.
    SceneObject* plain = FloatingBall(t.world(), Vec3(0, 5, 0));
    plain->GetComponent<RigidBody>()->SetVelocity(Vec3(10, 0, 0));

    t.Frames(1);  // 0.03 s: one step taken, half a step left over
    EXPECT_NEAR(body->position().x, 0.2f, 1e-5f);
    EXPECT_NEAR(ball->transform().position().x, 0.1f, 1e-4f) << "halfway between the last two steps";
    EXPECT_NEAR(plain->transform().position().x, 0.2f, 1e-5f) << "without interpolation: the last step";
    // With nothing left over, interpolation shows the step before the last: two steps of 0.2 m
    // give 0.4, while the body itself is at 0.6.
    t.Frames(1);  // 0.06 s: three steps, none left over
    EXPECT_NEAR(body->position().x, 0.6f, 1e-4f);
    EXPECT_NEAR(ball->transform().position().x, 0.4f, 1e-4f) << "a whole step behind";

    // Extrapolation runs ahead of the last step by the leftover time: 0.8 m plus 10 m/s for 0.01 s
    // gives 0.9.
    body->SetInterpolation(Interpolation::Extrapolate);
    t.Frames(1);  // 0.09 s: four steps, half a step ahead
    EXPECT_NEAR(body->position().x, 0.8f, 1e-4f);
    EXPECT_NEAR(ball->transform().position().x, 0.9f, 1e-4f);
    t.Frames(20);
    EXPECT_NEAR(body->position().x, plain->GetComponent<RigidBody>()->position().x, 1e-4f)
        << "drawing never changes the simulation";
}

TEST(RigidBody, ADynamicBodyAtRestFallsAsleepAndWakesWhenPushed) {
    test::TestWorld t(kStep);
    test::MakeBox(t.world(), "ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    SceneObject* box = test::MakeBox(t.world(), "box", Vec3(0, 0.5f, 0), Vec3(1, 1, 1));
    auto* body = box->AddComponent<RigidBody>();
    // The box starts with its underside on the ground, so it has nearly the whole four seconds to
    // be still and fall asleep.
    t.Frames(200);
    EXPECT_TRUE(body->IsSleeping());
    body->AddForce(Vec3(0, 0, 5), ForceKind::VelocityChange);
    // Checked before any further frame, because AddForce itself must wake the body; a sleeping
    // body would not be moved by the step.
    EXPECT_FALSE(body->IsSleeping());
    t.Frames(10);
    EXPECT_GT(box->transform().position().z, 0.3f);
}

// A template's components hold settings but take no part in the simulation. Instantiating it makes
// an object whose body has those settings and is simulated straight away.
TEST(RigidBody, CopiesOfATemplateSimulateWithItsSettingsAndTheTemplateDoesNot) {
    test::TestWorld t(kStep);
    SceneObject* prefab = t->CreateTemplate("crate");
    prefab->AddComponent<BoxCollider>()->SetSize(Vec3(2, 1, 1));
    auto* settings = prefab->AddComponent<RigidBody>();
    settings->SetMass(1000);
    settings->SetDrag(10);
    settings->SetInterpolation(Interpolation::Extrapolate);
    settings->SetCollisionDetection(CollisionDetection::Continuous);
    settings->SetUseGravity(false);
    PhysicsWorld& physics = t->System<PhysicsWorld>();
    // The template already has a RigidBody at this point, so a count of zero shows that it was not
    // added to the physics world.
    EXPECT_EQ(physics.bodyCount(), 0u);

    SceneObject* copy = t->Instantiate(*prefab, Vec3(0, 10, 0), math::Identity);
    auto* body = copy->GetComponent<RigidBody>();
    EXPECT_EQ(physics.bodyCount(), 1u);
    EXPECT_EQ(body->mass(), 1000.0f);
    EXPECT_EQ(body->drag(), 10.0f);
    EXPECT_EQ(body->interpolation(), Interpolation::Extrapolate);
    EXPECT_EQ(body->collisionDetection(), CollisionDetection::Continuous);
    EXPECT_TRUE(body->isSimulated());
    EXPECT_FALSE(settings->isSimulated());
    body->AddForce(Vec3(0, 0, 1000), ForceKind::Impulse);
    t.Frames(1);
    // The impulse gives 1 m/s, and the copied drag of 10 divides it by 1.2 in the same step,
    // leaving about 0.833. A wrong mass or a drag that was not copied would both show here.
    EXPECT_NEAR(body->velocity().z, 1.0f / (1.0f + 10.0f * kStep), 1e-4f) << "1000 kg took 1000 N s, then drag";
    // The copied collider must belong to the copy's body, not point back to the template's.
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->attachedBody(), body);
}

TEST(RigidBody, RemovingTheBodyLeavesItsCollidersStaticWhereTheyAre) {
    test::TestWorld t(kStep);
    SceneObject* crate = test::MakeBox(t.world(), "crate", Vec3(0, 10, 0), Vec3(1, 1, 1));
    auto* body = crate->AddComponent<RigidBody>();
    t.Frames(10);
    auto* box = crate->GetComponent<BoxCollider>();
    EXPECT_EQ(box->attachedBody(), body);
    const Vec3 at = crate->transform().position();
    // Destroys just the RigidBody, so the object and its collider stay and the box pointer remains
    // valid. The body pointer must not be used after this.
    t->DestroyImmediate(body);
    EXPECT_EQ(box->attachedBody(), nullptr);
    t.Frames(10);
    // An exact comparison works because nothing writes to a static object's transform, so not even
    // rounding may change it.
    EXPECT_EQ(crate->transform().position(), at) << "static now";
    auto hit = Physics::Raycast(at + Vec3(0, 5, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box);
    EXPECT_EQ(hit->body, nullptr);

    // A new body takes over colliders that are already on the object as soon as it is added,
    // without waiting for a frame.
    auto* again = crate->AddComponent<RigidBody>();
    EXPECT_EQ(box->attachedBody(), again);
    t.Frames(10);
    EXPECT_LT(crate->transform().position().y, at.y) << "falls again with a new body";
}

TEST(RigidBody, AColliderMovedIntoOrOutOfABodysTreeChangesHands) {
    test::TestWorld t(kStep);
    SceneObject* jet = test::MakeBall(t.world(), "jet", Vec3(0, 50, 0), 0.5f);
    auto* body = jet->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    // The pod hangs below the jet with a 1 m gap, its top at 48.5 and the ball's underside at
    // 49.5, so the two do not touch while they are separate.
    SceneObject* pod = test::MakeBox(t.world(), "pod", Vec3(0, 48, 0), Vec3(1, 1, 1));
    auto* box = pod->GetComponent<BoxCollider>();
    EXPECT_EQ(box->attachedBody(), nullptr);
    pod->transform().SetParent(&jet->transform());
    // Re-parenting changes the collider's owner when the next frame takes it in, so the owner is
    // checked after one frame, both here and after the pod is detached.
    t.Frames(1);
    EXPECT_EQ(box->attachedBody(), body);
    body->SetVelocity(Vec3(10, 0, 0));
    t.Frames(5);
    // Five steps at 10 m/s cover 1 m, and the pod keeps its offset from the jet. The ray from
    // below must find the pod at its new place and name the jet's body.
    EXPECT_NEAR(pod->transform().position().x, 1.0f, 1e-3f) << "carried by the body";
    auto hit = Physics::Raycast(Vec3(1, 40, 0), Vec3(0, 1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box);
    EXPECT_EQ(hit->body, body);

    pod->transform().SetParent(nullptr);
    t.Frames(1);
    EXPECT_EQ(box->attachedBody(), nullptr);
    const float dropped = pod->transform().position().x, jetAt = jet->transform().position().x;
    t.Frames(5);
    EXPECT_EQ(pod->transform().position().x, dropped) << "left behind, static";
    EXPECT_NEAR(jet->transform().position().x, jetAt + 1.0f, 1e-3f) << "while the jet flies on";
}

// The physics shape is built at the object's scale, so a new scale must lead to a new shape, or
// the ball would go on resting at 0.5 m.
TEST(RigidBody, ARescaledColliderIsRebuiltAtItsNewSize) {
    test::TestWorld t(kStep);
    test::MakeBox(t.world(), "ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    SceneObject* ball = test::MakeBall(t.world(), "ball", Vec3(0, 0.5f, 0), 0.5f);
    t.Frames(30);
    // The radius grows from 0.5 to 2 m while the centre is still about 0.5 m up, which leaves the
    // ball some 1.5 m deep in the ground. The 60 frames that follow give the contacts time to push
    // it out.
    ball->transform().SetLocalScale(Vec3(4));
    t.Frames(60);
    EXPECT_NEAR(ball->transform().position().y, 2.0f, 0.05f) << "a 2 m ball rests 2 m up";
}

}  // namespace
}  // namespace sf

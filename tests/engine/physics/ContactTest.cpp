/*
 * Steps small scenes frame by frame and checks which collision and trigger reports reach which
 * object, how often and in what order. ContactLog components write their reports as text lines
 * into a journal shared by the objects of a scene, and the tests count those lines. Scenes are
 * built first, then frames run, then the journal and the physics world's pair count are compared.
 * The journal is declared before the world, so it is destroyed after it and the logs' pointers
 * stay valid during teardown. The later tests change layers, triggers, lifetimes or time scale in
 * the middle of a contact.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestSupport.h"
#include "engine/core/World.h"

namespace sf {
namespace {

using test::ContactJournal;
using test::ContactLog;
using test::CountOf;

constexpr float kStep = 0.02f;  // one frame, one physics step

enum class Ground { Box, Terrain, Mesh };
enum class Mover { Dynamic, Kinematic };

struct GroundUnderTest {
    SceneObject* object = nullptr;
    float surfaceY = 0;  // height of the surface under the test point
    Vec3 point{0};       // the test point, on the surface
};

// Builds one of three grounds and works out a point on its surface independently of the collider,
// so a collider that is shifted or tilted wrongly makes the ball rest at the wrong height.
GroundUnderTest BuildGround(World& w, Ground kind) {
    GroundUnderTest g;
    if (kind == Ground::Box) {
        g.object = test::MakeBox(w, "ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
        g.point = Vec3(1.3f, 0.0f, -2.1f);
    } else if (kind == Ground::Mesh) {
        // A runway of two triangles, tilted up 2 m over its 40 m along z.
        auto mesh = std::make_shared<MeshData>();
        mesh->positions = {{-20, 0, -20}, {20, 0, -20}, {20, 2, 20}, {-20, 2, 20}};
        // Both triangles share the diagonal from corner 0 to corner 2 and are wound so that their
        // right-hand normals point up, toward the ball. Swapping two indices of a triangle would
        // turn its normal down.
        mesh->indices = {0, 2, 1, 0, 3, 2};
        g.object = w.CreateObject("ground");
        g.object->AddComponent<MeshCollider>()->SetMesh(mesh);
        // The height rises 2 m over 40 m, or 0.05 per metre from z = -20, so at z = -2.1 the
        // surface is at 0.05 * 17.9 = 0.895.
        g.point = Vec3(1.3f, 0.05f * (20.0f - 2.1f), -2.1f);
    } else {
        // 65 samples over 64 m make cells of exactly 1 m, and the -32 offset centres the field on
        // the origin.
        auto field = test::MakeHills(65, 64.0f, 1.5f);
        g.object = test::MakeTerrain(w, "ground", field, Vec3(-32, 0, -32));
        const float x = 20.3f, z = 41.7f;  // in the field's frame
        // The field is sampled in its own frame and the result moved to world space: (20.3, 41.7)
        // becomes x = -11.7, z = 9.7. The terrain object sits at y = 0, so the height needs no
        // shift.
        g.point = Vec3(x - 32, field->SampleHeight(x, z), z - 32);
    }
    g.surfaceY = g.point.y;
    return g;
}

// A ball that only moves up and down, so it settles where it lands instead of rolling off.
SceneObject* BuildBall(World& w, const Vec3& at, Mover mover) {
    SceneObject* ball = test::MakeBall(w, "ball", at, 0.5f, mover == Mover::Kinematic);
    ball->GetComponent<RigidBody>()->SetConstraints(BodyConstraints::FreezePositionX | BodyConstraints::FreezePositionZ |
                                                    BodyConstraints::FreezeRotation);
    return ball;
}

struct ContactCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    Ground ground;
    Mover mover;
};

class ContactSpan : public ::testing::TestWithParam<ContactCase> {};

// Runs in two phases, touching and leaving, for each pairing of ground and mover. A dynamic ball
// falls and is later thrown upwards by velocity; a kinematic one is placed by its transform both
// times. The journal checks are the same for both, so the reports may not depend on how the
// contact came about.
TEST_P(ContactSpan, BeginsOnceStaysWhileTouchingAndEndsOnceAfterLeaving) {
    const ContactCase& c = GetParam();
    ContactJournal j;
    test::TestWorld t(kStep);
    GroundUnderTest g = BuildGround(t.world(), c.ground);
    g.object->AddComponent<ContactLog>()->journal = &j;
    SceneObject* ball = BuildBall(t.world(), g.point + Vec3(0, 3.0f, 0), c.mover);
    ball->AddComponent<ContactLog>()->journal = &j;
    auto* body = ball->GetComponent<RigidBody>();

    if (c.mover == Mover::Dynamic) {
        t.Frames(100);  // falls about 3 m and settles
        EXPECT_NEAR(body->position().y, g.surfaceY + 0.5f, 0.05f) << "rests on the surface";
    } else {
        t.Frames(5);
        EXPECT_TRUE(j.empty()) << "nothing touches while it is held above the ground";
        // With a radius of 0.5 and the centre 0.45 above the surface, the overlap is 5 cm. A
        // kinematic ball wouldn't fall into contact, so it has to be put there.
        ball->transform().SetPosition(g.point + Vec3(0, 0.45f, 0));  // sunk 5 cm in
        t.Frames(20);
        EXPECT_NEAR(ball->transform().position().y, g.surfaceY + 0.45f, 1e-4f) << "a kinematic body is not pushed out";
    }
    // The span is still open here, so an end line would fail the check, and at least one stay is
    // required. Each direction is checked separately because each object's log writes its own
    // lines.
    test::ExpectOneContactSpan(j, "ball", "ground", false);
    test::ExpectOneContactSpan(j, "ground", "ball", false);

    // Leave: up and away.
    if (c.mover == Mover::Dynamic) {
        // Without gravity 5 m/s carries the ball about 4 m in the 40 frames, the same distance the
        // kinematic one is moved to. With gravity on it would fall back and begin a second
        // contact.
        body->SetUseGravity(false);
        body->SetVelocity(Vec3(0, 5, 0));
    } else {
        ball->transform().SetPosition(g.point + Vec3(0, 4.0f, 0));
    }
    t.Frames(40);
    test::ExpectOneContactSpan(j, "ball", "ground", true);
    test::ExpectOneContactSpan(j, "ground", "ball", true);
    EXPECT_EQ(t->System<PhysicsWorld>().touchingPairCount(), 0u);
    const std::size_t afterEnd = j.size();
    t.Frames(10);
    EXPECT_EQ(j.size(), afterEnd) << "no stale stays after the end";
}

INSTANTIATE_TEST_SUITE_P(Contacts, ContactSpan,
                         ::testing::Values(ContactCase{"DynamicOnBox", Ground::Box, Mover::Dynamic},
                                           ContactCase{"DynamicOnTerrain", Ground::Terrain, Mover::Dynamic},
                                           ContactCase{"DynamicOnMesh", Ground::Mesh, Mover::Dynamic},
                                           ContactCase{"KinematicOnBox", Ground::Box, Mover::Kinematic},
                                           ContactCase{"KinematicOnMesh", Ground::Mesh, Mover::Kinematic},
                                           ContactCase{"KinematicOnTerrain", Ground::Terrain, Mover::Kinematic}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, BeginTellsEachSideAboutTheOtherWithPointsNormalsAndImpactVelocity) {
    test::TestWorld t(kStep);
    SceneObject* ground = test::MakeBox(t.world(), "ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    auto* groundLog = ground->AddComponent<ContactLog>();
    // The centre starts at 5.5 and the radius is 0.5, so the underside has 5 m to fall. That takes
    // about one second, or 50 of the 80 frames.
    SceneObject* ball = BuildBall(t.world(), Vec3(2, 5.5f, 3), Mover::Dynamic);
    auto* ballLog = ball->AddComponent<ContactLog>();
    t.Frames(80);

    const Collision& seenByBall = ballLog->lastBegin;
    EXPECT_EQ(seenByBall.object, ground);
    EXPECT_EQ(seenByBall.collider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(seenByBall.body, nullptr) << "the ground is static";
    EXPECT_EQ(seenByBall.thisCollider, ball->GetComponent<SphereCollider>());
    // Dropped 5 m onto the surface: about sqrt(2 g h) = 9.9 m/s downwards, relative to the ground.
    EXPECT_NEAR(seenByBall.relativeVelocity.y, -9.9f, 0.4f);
    // The points are read from the log's own copy. The contacts span inside lastBegin is emptied
    // by the log, because it is only valid during the call.
    ASSERT_FALSE(ballLog->lastBeginPoints.empty());
    for (const Contact& p : ballLog->lastBeginPoints) {
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f) << "on the ground's top";
        EXPECT_NEAR(p.point.x, 2.0f, 0.05f);
        EXPECT_NEAR(p.point.z, 3.0f, 0.05f);
        EXPECT_GT(p.normal.y, 0.99f) << "away from the ground, toward the ball";
        EXPECT_LE(p.separation, PhysicsWorld::ContactOffset);
    }

    const Collision& seenByGround = groundLog->lastBegin;
    EXPECT_EQ(seenByGround.object, ball);
    EXPECT_EQ(seenByGround.body, ball->GetComponent<RigidBody>());
    // relativeVelocity is the receiver's velocity minus the other's: about -9.9 - 0 for the ball
    // and 0 - (-9.9) for the ground. The normals flip with the receiver in the same way.
    EXPECT_NEAR(seenByGround.relativeVelocity.y, 9.9f, 0.4f);
    ASSERT_FALSE(groundLog->lastBeginPoints.empty());
    for (const Contact& p : groundLog->lastBeginPoints) {
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f) << "on the ball's underside";
        EXPECT_LT(p.normal.y, -0.99f) << "away from the ball, toward the ground";
    }
}

TEST(Contacts, CollidersOnChildrenFormOneBodyAndReportToTheBodyObjectToo) {
    ContactJournal j;
    test::TestWorld t(kStep);
    SceneObject* ground = test::MakeBox(t.world(), "ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    ground->AddComponent<ContactLog>()->journal = &j;
    SceneObject* plane = t->CreateObject("plane");
    plane->transform().SetPosition(Vec3(0, 4, 0));
    auto* body = plane->AddComponent<RigidBody>();
    // A tilt could let one wing touch without the other, and the counts below need both to land.
    body->SetConstraints(BodyConstraints::FreezeRotation);
    plane->AddComponent<ContactLog>()->journal = &j;
    // Two wings hanging 1 m below the body's origin: the body must rest on them.
    SceneObject* left = test::MakeBox(t.world(), "left", Vec3(-2, 3, 0), Vec3(1, 0.2f, 1), plane);
    // The positions given to the wings are world positions even though they have a parent. At y =
    // 3 and 0.2 m thick, their undersides are at 2.9, which is 1.1 m below the body's origin at 4
    // and gives the resting height checked below.
    SceneObject* right = test::MakeBox(t.world(), "right", Vec3(2, 3, 0), Vec3(1, 0.2f, 1), plane);
    left->AddComponent<ContactLog>()->journal = &j;
    t.Frames(100);

    EXPECT_EQ(left->GetComponent<BoxCollider>()->attachedBody(), body);
    EXPECT_NEAR(plane->transform().position().y, 1.1f, 0.03f) << "wings' undersides on the ground";
    EXPECT_NEAR(left->transform().position().y, 0.1f, 0.03f) << "children move with the body";
    EXPECT_EQ(CountOf(j, "left begin ground"), 1);
    // A contact is reported to the object that holds the collider and also to the object that
    // holds the body. The plane's log therefore hears both wings, while the left wing's log hears
    // only its own contact.
    EXPECT_EQ(CountOf(j, "plane begin ground"), 2) << "once per touching collider of the body";
    EXPECT_EQ(CountOf(j, "ground begin left"), 1);
    EXPECT_EQ(CountOf(j, "ground begin right"), 1);
    EXPECT_EQ(CountOf(j, "ground begin plane"), 0) << "the body's object has no collider of its own";
    (void)right;
}

struct TriggerCase {
    const char* name;
    Mover mover;
};

class TriggerSpan : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerSpan, EntersOnceAndExitsOnceWithoutBlockingOrColliding) {
    ContactJournal j;
    test::TestWorld t(kStep);
    // The gate spans y from -1 to 1, so a ball of radius 0.5 overlaps it while its centre is
    // between 1.5 and -1.5. At 0.15 m a frame that lasts about 20 frames, enough for stay reports
    // between the enter and the exit.
    SceneObject* gate = test::MakeBox(t.world(), "gate", Vec3(0, 0, 0), Vec3(4, 2, 4));
    gate->GetComponent<BoxCollider>()->SetTrigger(true);
    gate->AddComponent<ContactLog>()->journal = &j;
    SceneObject* ball = BuildBall(t.world(), Vec3(0, 4, 0), GetParam().mover);
    ball->AddComponent<ContactLog>()->journal = &j;
    auto* body = ball->GetComponent<RigidBody>();
    body->SetUseGravity(false);

    for (int frame = 0; frame < 60; ++frame) {
        if (GetParam().mover == Mover::Kinematic) ball->transform().Translate(Vec3(0, -0.15f, 0), Space::World);
        else body->SetVelocity(Vec3(0, -7.5f, 0));
        t.Frames(1);
    }
    EXPECT_LT(body->position().y, -4.0f) << "passed through the trigger";
    test::ExpectOneContactSpan(j, "gate", "ball", true, true);
    test::ExpectOneContactSpan(j, "ball", "gate", true, true);
    EXPECT_EQ(CountOf(j, "ball begin gate") + CountOf(j, "gate begin ball"), 0) << "no collision reports";
}

INSTANTIATE_TEST_SUITE_P(Triggers, TriggerSpan,
                         ::testing::Values(TriggerCase{"Dynamic", Mover::Dynamic}, TriggerCase{"Kinematic", Mover::Kinematic}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Triggers, ATriggerRidingOnABodyFindsStaticVolumesAndReportsToTheBody) {
    ContactJournal j;
    test::TestWorld t(kStep);
    SceneObject* zone = test::MakeBox(t.world(), "zone", Vec3(0, 0, 10), Vec3(6, 6, 2));
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    SceneObject* jet = t->CreateObject("jet");
    jet->AddComponent<RigidBody>()->SetKinematic(true);
    jet->AddComponent<ContactLog>()->journal = &j;
    // The sensor is a trigger with no body of its own, and the zone is a trigger with no body at
    // all; the jet's kinematic body is what makes the pair report. The zone spans z from 9 to 11,
    // so the overlap lasts from jet z = 8.5 to 11.5, and 60 frames of 0.5 m carry it well through.
    SceneObject* sensor = test::MakeBox(t.world(), "sensor", Vec3(0, 0, 0), Vec3(1, 1, 1), jet);
    sensor->GetComponent<BoxCollider>()->SetTrigger(true);
    for (int frame = 0; frame < 60; ++frame) {
        jet->transform().Translate(Vec3(0, 0, 0.5f), Space::World);
        t.Frames(1);
    }
    EXPECT_EQ(CountOf(j, "jet enter zone"), 1);
    EXPECT_EQ(CountOf(j, "jet exit zone"), 1);
}

TEST(Layers, AnIgnoredLayerPairNeitherCollidesNorReportsUntilRestored) {
    ContactJournal j;
    test::TestWorld t(kStep);
    PhysicsWorld& physics = t->System<PhysicsWorld>();
    SceneObject* ground = test::MakeBox(t.world(), "ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    ground->SetLayer(9);
    ground->AddComponent<ContactLog>()->journal = &j;
    SceneObject* gate = test::MakeBox(t.world(), "gate", Vec3(0, 2, 0), Vec3(4, 1, 4));
    gate->GetComponent<BoxCollider>()->SetTrigger(true);
    // Gate and ground share layer 9, so the single ignored pair has to silence a trigger and a
    // solid collider alike.
    gate->SetLayer(9);
    gate->AddComponent<ContactLog>()->journal = &j;
    SceneObject* ball = BuildBall(t.world(), Vec3(0, 4, 0), Mover::Dynamic);
    ball->SetLayer(8);
    ball->AddComponent<ContactLog>()->journal = &j;

    physics.IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8)) << "the matrix is symmetric";
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 8));
    t.Frames(50);
    EXPECT_LT(ball->transform().position().y, -1.0f) << "fell through the ground";
    EXPECT_TRUE(j.empty()) << "no collision and no trigger reports";

    physics.IgnoreLayerCollision(8, 9, false);
    ball->GetComponent<RigidBody>()->SetPosition(Vec3(0, 1.5f, 0));
    // The ball is still moving fast from its fall, and setting the position doesn't clear that, so
    // the velocity is reset for a gentle drop of 1 m onto the ground.
    ball->GetComponent<RigidBody>()->SetVelocity(Vec3(0));
    t.Frames(60);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << "lands once the pair collides again";
    EXPECT_EQ(CountOf(j, "ball begin ground"), 1);
}

TEST(Layers, ChildCollidersOfOneBodyFollowTheirOwnLayers) {
    ContactJournal j;
    test::TestWorld t(kStep);
    t->System<PhysicsWorld>().IgnoreLayerCollision(3, 9);
    SceneObject* ground = test::MakeBox(t.world(), "ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    ground->SetLayer(9);
    ground->AddComponent<ContactLog>()->journal = &j;
    SceneObject* plane = t->CreateObject("plane");
    plane->transform().SetPosition(Vec3(0, 3, 0));
    plane->AddComponent<RigidBody>()->SetConstraints(BodyConstraints::FreezeRotation);
    // The ghost's underside starts at 0.5 and the hull's at 2.5. If the ghost collided, the plane
    // would come to rest at y = 2.5 instead of the 0.5 that the hull allows.
    SceneObject* ghost = test::MakeBox(t.world(), "ghost", Vec3(0, 1, 0), Vec3(1, 1, 1), plane);  // hangs lowest
    ghost->SetLayer(3);
    test::MakeBox(t.world(), "hull", Vec3(0, 3, 0), Vec3(1, 1, 1), plane);
    t.Frames(100);
    EXPECT_NEAR(plane->transform().position().y, 0.5f, 0.05f) << "rests on the hull; the ghost sinks into the ground";
    EXPECT_EQ(CountOf(j, "ground begin hull"), 1);
    EXPECT_EQ(CountOf(j, "ground begin ghost"), 0);
}

// Ways a touching ball can leave the simulation; each must end its contact at once.
struct LeaveCase {
    const char* name;
    std::function<void(World&, SceneObject& ball)> leave;
    bool ballHearsIt;  // its own components are still there to be told
};

class LeavingEndsContacts : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingEndsContacts, TheEndIsDeliveredToBothSidesAndNoPairIsLeft) {
    ContactJournal j;
    test::TestWorld t(kStep);
    SceneObject* ground = test::MakeBox(t.world(), "ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    ground->AddComponent<ContactLog>()->journal = &j;
    SceneObject* ball = BuildBall(t.world(), Vec3(0, 0.6f, 0), Mover::Dynamic);
    ball->AddComponent<ContactLog>()->journal = &j;
    t.Frames(30);
    ASSERT_EQ(CountOf(j, "ground begin ball"), 1);
    PhysicsWorld& physics = t->System<PhysicsWorld>();
    // The world counts the touching pair once, although both sides get a report about it.
    ASSERT_EQ(physics.touchingPairCount(), 1u);

    GetParam().leave(t.world(), *ball);
    t.Frames(1);  // a deferred destroy happens at the end of this frame
    EXPECT_EQ(CountOf(j, "ground end ball"), 1);
    // Destroying the ball counts as hearing it too: its log must get the end before its components
    // are gone.
    EXPECT_EQ(CountOf(j, "ball end ground"), GetParam().ballHearsIt ? 1 : 0);
    EXPECT_EQ(physics.touchingPairCount(), 0u);
    const std::size_t count = j.size();
    t.Frames(5);
    EXPECT_EQ(j.size(), count) << "nothing more about the pair";
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, LeavingEndsContacts,
    ::testing::Values(
        LeaveCase{"ColliderDisabled", [](World&, SceneObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); }, true},
        LeaveCase{"BodyDisabled", [](World&, SceneObject& b) {
                      // Without its body the ball is static, and static things do not report to each other.
                      b.GetComponent<RigidBody>()->SetEnabled(false);
                  }, true},
        LeaveCase{"BodyDestroyedAtOnce", [](World& w, SceneObject& b) { w.DestroyImmediate(b.GetComponent<RigidBody>()); }, true},
        LeaveCase{"ObjectDeactivated", [](World&, SceneObject& b) { b.SetActive(false); }, true},
        LeaveCase{"ObjectDestroyed", [](World& w, SceneObject& b) { w.Destroy(&b); }, true},
        LeaveCase{"ObjectDestroyedAtOnce", [](World& w, SceneObject& b) { w.DestroyImmediate(&b); }, true},
        LeaveCase{"CollisionsSwitchedOff", [](World&, SceneObject& b) { b.GetComponent<RigidBody>()->SetDetectCollisions(false); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, ASolidTurnedTriggerEndsItsCollisionsAndOverlapsInstead) {
    ContactJournal j;
    test::TestWorld t(kStep);
    SceneObject* ground = test::MakeBox(t.world(), "ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    ground->AddComponent<ContactLog>()->journal = &j;
    SceneObject* ball = BuildBall(t.world(), Vec3(0, 0.6f, 0), Mover::Dynamic);
    t.Frames(30);
    ASSERT_EQ(CountOf(j, "ground begin ball"), 1);
    // The stay count is taken before the switch, so the later check needs no assumption about how
    // many steps the landing took.
    const int stays = CountOf(j, "ground stay ball");
    ball->GetComponent<SphereCollider>()->SetTrigger(true);
    EXPECT_EQ(CountOf(j, "ground end ball"), 1) << "at once, before the next step";
    t.Frames(5);
    EXPECT_EQ(CountOf(j, "ground enter ball"), 1);
    EXPECT_EQ(CountOf(j, "ground stay ball"), stays) << "no collision reports any more";
    // The ground is only 1 m thick, so a ball that sinks freely drops out below it and the overlap
    // ends as well. On a deeper box there might be no exit within these frames.
    t.Frames(40);
    EXPECT_LT(ball->transform().position().y, -1.0f) << "a trigger is not held up";
    EXPECT_EQ(CountOf(j, "ground exit ball"), 1);
}

// Destroys the other side of every contact it hears of.
class Crusher : public Component {
public:
    // Chooses between destroying inside the handler and queueing the destruction until the end of
    // the frame.
    bool atOnce = false;
    // Counts collision and trigger begins together. It goes up before the destruction, so it also
    // counts an object that is gone when the handler returns.
    int begins = 0;

protected:
    void OnCollisionBegin(const Collision& c) override {
        ++begins;
        if (atOnce) world().DestroyImmediate(c.object);
        else world().Destroy(c.object);
    }
    void OnTriggerBegin(Collider& other) override {
        ++begins;
        if (atOnce) world().DestroyImmediate(&other.object());
        else world().Destroy(&other.object());
    }
};

class DestroyDuringDelivery : public ::testing::TestWithParam<bool> {};

TEST_P(DestroyDuringDelivery, AHandlerMayDestroyWhatItTouchesAndTheRestStillHearTheirReports) {
    ContactJournal j;
    test::TestWorld t(kStep);
    SceneObject* ground = test::MakeBox(t.world(), "ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    auto* crusher = ground->AddComponent<Crusher>();
    crusher->atOnce = GetParam();
    ground->AddComponent<ContactLog>()->journal = &j;  // after the crusher: hears what is left
    SceneObject* pad = test::MakeBox(t.world(), "pad", Vec3(10, 0.5f, 0), Vec3(2, 1, 2));
    pad->GetComponent<BoxCollider>()->SetTrigger(true);
    pad->AddComponent<Crusher>()->atOnce = GetParam();
    // These references turn false once their object is destroyed, where raw pointers would be left
    // dangling.
    std::vector<Ref<SceneObject>> balls;
    for (int i = 0; i < 4; ++i) {
        // Side by side, all landing in the same step; one sits in the pad as well.
        SceneObject* b = BuildBall(t.world(), Vec3(3.0f * i + 1.0f, 0.6f, 0), Mover::Dynamic);
        // BuildBall gives each ball the same name, and the journal lines can only be told apart by
        // name.
        b->SetName("ball" + std::to_string(i));
        b->AddComponent<ContactLog>()->journal = &j;
        balls.emplace_back(b);
    }
    t.Frames(30);  // 10 cm to fall
    for (auto& b : balls) EXPECT_FALSE(b) << "every ball was destroyed";
    // The two counts are compared with each other, not with 1, because the pad may destroy the
    // ball before its own log hears of the enter. What must hold is that an enter and an exit come
    // in pairs.
    EXPECT_EQ(CountOf(j, "ball3 exit pad"), CountOf(j, "ball3 enter pad"));
    // The balls sit at x = 1, 4, 7 and 10, and the pad covers x from 9 to 11 up to y = 1. The
    // fourth ball overlaps it from the start and is destroyed while it is still 10 cm above the
    // ground.
    EXPECT_EQ(crusher->begins, 3) << "the fourth ball went in the pad first";
    EXPECT_EQ(pad->GetComponent<Crusher>()->begins, 1);
    EXPECT_EQ(t->System<PhysicsWorld>().touchingPairCount(), 0u);
    for (int i = 0; i < 4; ++i) {
        const std::string ball = "ball" + std::to_string(i);
        EXPECT_LE(CountOf(j, "ground begin " + ball), 1);
        EXPECT_EQ(CountOf(j, "ground end " + ball), CountOf(j, "ground begin " + ball)) << "an end only after a begin";
        EXPECT_EQ(CountOf(j, ball + " end ground"), CountOf(j, ball + " begin ground"));
        // A stay needs a second step in contact. Even a deferred destruction comes at the end of
        // the frame of the begin, and a frame holds one step.
        EXPECT_EQ(CountOf(j, "ground stay " + ball), 0);
    }
    t.Frames(5);  // and the world goes on
}

INSTANTIATE_TEST_SUITE_P(Contacts, DestroyDuringDelivery, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AtOnce" : "AtFrameEnd"; });

TEST(Contacts, ReportsGoToEnabledComponentsOnly) {
    ContactJournal j;
    test::TestWorld t(kStep);
    test::MakeBox(t.world(), "ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    SceneObject* ball = BuildBall(t.world(), Vec3(0, 1, 0), Mover::Dynamic);
    auto* log = ball->AddComponent<ContactLog>();
    log->journal = &j;
    // The log is off while the ball falls half a metre and lands, so the begin goes by unheard.
    // Switched on later, it gets one stay for each of the two steps.
    log->SetEnabled(false);
    t.Frames(40);
    EXPECT_TRUE(j.empty());
    log->SetEnabled(true);
    t.Frames(2);
    EXPECT_EQ(CountOf(j, "ball stay ground"), 2) << "the pair went on; an enabled handler hears its stays";
}

TEST(Contacts, TimeScaleZeroStopsStepsAndReports) {
    ContactJournal j;
    test::TestWorld t(kStep);
    test::MakeBox(t.world(), "ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    SceneObject* ball = BuildBall(t.world(), Vec3(0, 0.6f, 0), Mover::Dynamic);
    ball->AddComponent<ContactLog>()->journal = &j;
    SceneObject* falling = BuildBall(t.world(), Vec3(5, 10, 0), Mover::Dynamic);
    // In 0.2 s the low ball covers its 10 cm and touches, while the high one is still falling.
    // That gives the pause both an open contact and a moving body to hold still.
    t.Frames(10);
    PhysicsWorld& physics = t->System<PhysicsWorld>();
    const std::uint64_t steps = physics.stepCount();
    const float height = falling->transform().position().y;
    const std::size_t reports = j.size();
    ASSERT_GT(reports, 0u);

    t->SetTimeScale(0);
    t.Frames(30);
    EXPECT_EQ(physics.stepCount(), steps);
    EXPECT_EQ(falling->transform().position().y, height);
    EXPECT_EQ(j.size(), reports) << "no stays while paused";

    t->SetTimeScale(1);
    t.Frames(5);
    // Five frames give exactly five steps, so the 30 paused frames are not caught up afterwards.
    EXPECT_EQ(physics.stepCount(), steps + 5);
    EXPECT_LT(falling->transform().position().y, height);
}

}  // namespace
}  // namespace sf

namespace sf {
namespace {

// An AI fighter is a kinematic body its flight moves by the transform; the player's aircraft
// is dynamic. A ram must be heard on both sides whichever of them does the moving.
TEST(Contacts, AKinematicBodyMovedIntoADynamicOneIsHeardOnBothSides) {
    for (bool dynamicMoves : {false, true}) {
        SCOPED_TRACE(dynamicMoves ? "the dynamic one flies into the other" : "the kinematic one flies into the other");
        ContactJournal j;
        test::TestWorld t(kStep);
        // Both balls have radius 1 and their centres are 10 m apart, which leaves a gap of 8 m. At
        // 0.4 m a frame they meet after about 20 of the 40 frames.
        SceneObject* fighter = test::MakeBall(t.world(), "fighter", Vec3(0, 50, 0), 1, true);
        fighter->AddComponent<ContactLog>()->journal = &j;
        SceneObject* player = test::MakeBall(t.world(), "player", Vec3(0, 50, 10), 1, false);
        player->AddComponent<ContactLog>()->journal = &j;
        auto* body = player->GetComponent<RigidBody>();
        body->SetUseGravity(false);
        t.Frames(2);
        for (int f = 0; f < 40; ++f) {
            if (dynamicMoves) {
                // The velocity is set again each frame because the impact would otherwise change
                // it. The other branch moves the fighter by the same 20 * 0.02 = 0.4 m through its
                // transform.
                body->SetVelocity(Vec3(0, 0, -20));
            } else {
                fighter->transform().SetPosition(fighter->transform().position() + Vec3(0, 0, 20 * kStep));
            }
            t.Frames(1);
        }
        EXPECT_EQ(CountOf(j, "fighter begin player"), 1);
        EXPECT_EQ(CountOf(j, "player begin fighter"), 1);
    }
}

}  // namespace
}  // namespace sf

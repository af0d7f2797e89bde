/*
 * Checks the physics queries (rays, swept balls and sphere overlaps) against small scenes whose
 * answers can be worked out by hand. A typical test builds a world, places colliders and queries
 * at once, without running a frame, because queries take in newly created objects themselves. Some
 * calls go through the static Physics functions and some through the world's PhysicsWorld, and
 * both see the same scene. Single casts give an optional hit, while RaycastAll and OverlapSphere
 * fill a caller's vector and return a count. The terrain tests compare hits with the height
 * field's own SampleHeight, or with a mesh built from the same triangles.
 */
#include <gtest/gtest.h>

#include <optional>

#include "PhysicsTestSupport.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace sf {
namespace {

// Frame length given to TestWorld, in seconds. It equals the physics step, so one frame runs one
// step.
constexpr float kStep = 0.02f;

// Three walls across the x axis at 5, 10 and 15 m; each 1 m thick.
struct Walls {
    SceneObject* near;
    SceneObject* middle;
    SceneObject* far;
};

// Centres sit half a thickness behind the near faces: 5.5 - 0.5 = 5. The walls reach from -2 to 2
// in y and z, so rays along the axis or slightly off it still meet them. They have no RigidBody,
// so hits on them report a null body.
Walls BuildWalls(World& w) {
    Walls walls;
    walls.near = test::MakeBox(w, "near", Vec3(5.5f, 0, 0), Vec3(1, 4, 4));
    walls.middle = test::MakeBox(w, "middle", Vec3(10.5f, 0, 0), Vec3(1, 4, 4));
    walls.far = test::MakeBox(w, "far", Vec3(15.5f, 0, 0), Vec3(1, 4, 4));
    return walls;
}

TEST(Raycast, ReturnsTheNearestHitWithPointNormalDistanceAndWhatWasHit) {
    test::TestWorld t(kStep);
    Walls walls = BuildWalls(t.world());
    // The direction is 2 long, yet the distance below is 5 and not 2.5: distances are in metres,
    // not in multiples of the direction.
    auto hit = Physics::Raycast(Vec3(0, 0.5f, -0.5f), Vec3(2, 0, 0));  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, walls.near);
    EXPECT_EQ(hit->collider, walls.near->GetComponent<BoxCollider>());
    EXPECT_EQ(hit->body, nullptr);
    EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 5.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, -0.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f) << "facing the ray";

    // Coming from the other side, the first face is the far wall's back at x = 16, so the distance
    // is 20 - 16 = 4 and the normal points along +x.
    auto back = Physics::Raycast(Vec3(20, 0, 0), Vec3(-1, 0, 0));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->object, walls.far);
    EXPECT_NEAR(back->distance, 4.0f, 1e-3f);
    EXPECT_NEAR(back->normal.x, 1.0f, 1e-4f);

    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 4.9f)) << "short of the first wall";
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(-1, 0, 0))) << "nothing behind";
    // A zero direction cannot be normalised; it has to give an empty result, not a hit with NaN
    // values.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0))) << "no direction";
}

// One row of the mask table: the layers a ray may hit, and which wall it should then reach first.
struct MaskCase {
    const char* name;
    LayerMask mask;
    const char* expected;  // name of the wall hit, or nullptr
};

class RaycastMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(RaycastMasks, HitOnlyLayersInTheMask) {
    test::TestWorld t(kStep);
    Walls walls = BuildWalls(t.world());
    // Each wall gets a layer of its own, so the mask alone decides which one is the first hit. The
    // walls stand in one line, so masking out a nearer wall must reveal the next.
    walls.near->SetLayer(layers::IgnoreRaycast);
    walls.middle->SetLayer(4);
    walls.far->SetLayer(6);
    auto hit = t->System<PhysicsWorld>().Raycast(Vec3(0), Vec3(1, 0, 0), PhysicsWorld::Infinity, GetParam().mask);
    // An expected miss ends here, because there is no hit whose object could be looked at.
    if (!GetParam().expected) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), GetParam().expected);
}

// The third mask takes two bits out of the full set, which removes the near and middle walls and
// leaves the far one on layer 6. The lambda turns each row's name into the test's suffix, so names
// must be unique and made of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Raycast, RaycastMasks,
    ::testing::Values(MaskCase{"DefaultSkipsIgnoreRaycast", layers::DefaultRaycast, "middle"},
                      MaskCase{"AllLayers", layers::All, "near"},
                      MaskCase{"WithoutMiddlesLayer", layers::All & ~layers::Bit(4) & ~layers::Bit(layers::IgnoreRaycast), "far"},
                      MaskCase{"OnlyFarsLayer", layers::Bit(6), "far"},
                      MaskCase{"NoLayers", layers::None, nullptr},
                      MaskCase{"AnUnusedLayer", layers::Bit(30), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, TriggersAreHitOnlyWhenAsked) {
    test::TestWorld t(kStep);
    Walls walls = BuildWalls(t.world());
    walls.near->GetComponent<BoxCollider>()->SetTrigger(true);
    PhysicsWorld& physics = t->System<PhysicsWorld>();
    // The optional is dereferenced without a check. That holds because the middle and far walls
    // stay solid and within 100 m, so every cast here hits something.
    auto cast = [&](QueryTriggers q) { return physics.Raycast(Vec3(0), Vec3(1, 0, 0), 100.0f, layers::All, q)->object; };
    EXPECT_EQ(cast(QueryTriggers::Ignore), walls.middle);
    EXPECT_EQ(cast(QueryTriggers::Collide), walls.near);
    // UseGlobal defers to queriesHitTriggers, which starts out true; once the flag is cleared
    // below, the same cast goes through the trigger to the middle wall.
    EXPECT_EQ(cast(QueryTriggers::UseGlobal), walls.near);
    physics.queriesHitTriggers = false;
    EXPECT_EQ(cast(QueryTriggers::UseGlobal), walls.middle);
}

// Two child boxes belong to one body on their parent. A hit must name the child as the object and
// the parent's RigidBody as the body, and the mask must be tested against the child's layer.
TEST(Raycast, FindsCollidersOfABodyByTheirOwnLayersAndNamesTheBody) {
    test::TestWorld t(kStep);
    SceneObject* jet = t->CreateObject("jet");
    jet->transform().SetPosition(Vec3(10, 0, 0));
    auto* body = jet->AddComponent<RigidBody>();
    body->SetKinematic(true);
    // Positions are in world space even with a parent: the nose's near face is at 8 - 0.5 = 7.5,
    // which is the distance expected below.
    SceneObject* nose = test::MakeBox(t.world(), "nose", Vec3(8, 0, 0), Vec3(1, 1, 1), jet);
    SceneObject* tail = test::MakeBox(t.world(), "tail", Vec3(12, 0, 0), Vec3(1, 1, 1), jet);
    // The jet and the tail keep their layer, so masking out layer 5 hides one collider of the body
    // and not the whole body.
    nose->SetLayer(5);
    auto hit = Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 100.0f, layers::All);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, nose);
    EXPECT_EQ(hit->body, body);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
    hit = Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 100.0f, layers::All & ~layers::Bit(5));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, tail) << "the nose's layer is masked out, the tail behind it is not";
    EXPECT_NEAR(hit->distance, 11.5f, 1e-3f);
}

// No length is passed, so the ray is unbounded. The near face is at 3000 - 5 = 2995 m, where
// neighbouring floats are about 0.00024 m apart, so a 1 cm tolerance is reachable only if the
// endless ray costs little precision.
TEST(Raycast, AnEndlessRayHitsFarThingsPrecisely) {
    test::TestWorld t(kStep);
    test::MakeBox(t.world(), "tower", Vec3(0, 0, 3000), Vec3(10, 10, 10));
    auto hit = Physics::Raycast(Vec3(0), Vec3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2995.0f, 1e-2f);
}

TEST(Raycast, RotatedAndScaledShapesAreHitWhereTheyAre) {
    test::TestWorld t(kStep);
    SceneObject* diamond = test::MakeBox(t.world(), "diamond", Vec3(10, 0, 0), Vec3(2, 2, 2));
    // Turned 45 degrees about y, the 2 m cube points an edge at the ray. Half its diagonal is the
    // square root of 2, so the hit comes at about 8.586 m instead of 9.
    diamond->transform().SetRotation(math::Euler(0, 45, 0));
    auto hit = Physics::Raycast(Vec3(0), Vec3(1, 0, 0));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(2.0f), 1e-3f) << "its corner points at the ray";

    SceneObject* ball = t->CreateObject("ball");
    ball->transform().SetPosition(Vec3(0, 20, 0));
    // Scale affects both radius and centre offset: the radius becomes 3 and the centre rises to 20
    // + 3 = 23, which puts the top at 26.
    ball->transform().SetLocalScale(Vec3(3));
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetRadius(1);
    sphere->SetCenter(Vec3(0, 1, 0));  // scaled with the object: 3 m up
    hit = Physics::Raycast(Vec3(0, 40, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, ball);
    EXPECT_NEAR(hit->point.y, 26.0f, 2e-3f);

    SceneObject* pill = t->CreateObject("pill");
    pill->transform().SetPosition(Vec3(0, 0, -20));
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    // The height counts the caps: half of 6 is 3, so the near tip lies at z = -20 + 3 = -17. If
    // the caps were added on top, the distance would be 16.5.
    capsule->SetHeight(6);
    capsule->SetDirection(CapsuleCollider::Direction::Z);
    hit = Physics::Raycast(Vec3(0), Vec3(0, 0, -1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 17.0f, 2e-3f) << "the near cap's tip";
}

// Aims rays at points computed from the height field and expects the hit to lie on the surface.
// Terrain coordinates start at its corner, so the corner is added to make a target and subtracted
// to sample a hit.
TEST(Raycast, HitsATerrainExactlyAtItsSampledHeight) {
    test::TestWorld t(kStep);
    auto field = test::MakeHills(129, 256.0f);
    const Vec3 corner(-100, -20, 40);
    test::MakeTerrain(t.world(), "terrain", field, corner);
    // A fixed seed gives the same rays on every run, so the index printed with a failure
    // identifies one repeatable ray.
    Random::Seed(7);
    for (int i = 0; i < 400; ++i) {
        const float x = Random::Range(0.0f, 256.0f), z = Random::Range(0.0f, 256.0f);
        // Straight down and slanted: a slanted ray tests the triangles, not just the grid points.
        const Vec3 target = corner + Vec3(x, field->SampleHeight(x, z), z);
        // Rays start 60 m above the target and up to 30 m to the side in x and z. The direction
        // passed below is the whole offset, not a unit vector.
        const Vec3 from = target + Vec3(Random::Range(-30.0f, 30.0f), 60.0f, Random::Range(-30.0f, 30.0f));
        auto hit = Physics::Raycast(from, target - from);
        ASSERT_TRUE(hit) << i;
        const Vec3 local = hit->point - corner;
        // More than 1 cm from the target means that another slope got in the way first. Its height
        // is then checked at the hit's own x and z, since the target says nothing about that
        // place.
        if (glm::length(hit->point - target) > 0.01f) {
            // The slanted ray met a hill on its way: that point must be on the surface too.
            EXPECT_NEAR(local.y, field->SampleHeight(local.x, local.z), 2e-3f) << i;
        } else {
            EXPECT_NEAR(hit->distance, glm::length(target - from), 2e-3f) << i;
        }
        EXPECT_GT(hit->normal.y, 0.0f);
    }
}

TEST(Raycast, TerrainCellsSplitOnTheSameDiagonalAsTheHeightField) {
    // One raised corner: the two diagonals give 0.25 or 0 at the probe point.
    auto field = std::make_shared<HeightField>(2, 2, 1.0f, 1.0f);
    // With the split from (0, 0) to (1, 1) the height is the smaller of x and z; with the other
    // split it is x + z - 1, or 0 if that is negative. The probes give 0.25, 0.25, 0.5 and 0.9
    // against 0, 0, 0.1 and 0.8, so each one tells the two splits apart.
    field->at(1, 1) = 1.0f;
    test::TestWorld t(kStep);
    test::MakeTerrain(t.world(), "cell", field);
    for (const Vec2 p : {Vec2(0.75f, 0.25f), Vec2(0.25f, 0.75f), Vec2(0.6f, 0.5f), Vec2(0.9f, 0.9f)}) {
        auto hit = Physics::Raycast(Vec3(p.x, 5, p.y), Vec3(0, -1, 0));
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, field->SampleHeight(p.x, p.y), 1e-4f) << p.x << ", " << p.y;
    }
}

// Casts the same random rays at a terrain and at a mesh copy in the same place, and expects the
// same hits, distances and normals.
TEST(Raycast, ATerrainAndAMeshOfItsTrianglesAreHitAlike) {
    // The terrain answers rays itself; a mesh of the same triangles goes through Bullet.
    auto field = test::MakeHills(49, 96.0f, 8.0f);
    auto mesh = std::make_shared<MeshData>();
    const float step = field->spacingX();
    // Vertices are stored row by row along x, so sample (x, z) has index z * samplesX + x, which
    // the index loop below relies on.
    for (int z = 0; z < field->samplesZ; ++z) {
        for (int x = 0; x < field->samplesX; ++x) mesh->positions.emplace_back(x * step, field->at(x, z), z * step);
    }
    for (int z = 0; z + 1 < field->samplesZ; ++z) {
        for (int x = 0; x + 1 < field->samplesX; ++x) {
            const auto i = static_cast<std::uint32_t>(z * field->samplesX + x);
            const auto row = static_cast<std::uint32_t>(field->samplesX);
            // Both triangles share the edge from (x, z) to (x + 1, z + 1), the terrain's own
            // diagonal. With the other one the surfaces would differ inside every cell that is not
            // flat, and the distances would disagree.
            mesh->indices.insert(mesh->indices.end(), {i, i + 1, i + row + 1, i, i + row + 1, i + row});
        }
    }
    const Vec3 corner(10, -5, -40);
    const Quat turn = math::Euler(0, 30, 0);
    test::TestWorld t(kStep);
    SceneObject* terrain = test::MakeTerrain(t.world(), "terrain", field, corner);
    terrain->transform().SetRotation(turn);
    // Uneven scale together with a turn checks that rays are taken into the terrain's space and
    // that normals and distances come back correctly. Both objects need identical transforms for
    // the comparison to mean anything.
    terrain->transform().SetLocalScale(Vec3(1.5f, 0.75f, 1.25f));
    SceneObject* copy = t->CreateObject("copy");
    copy->transform().SetPosition(corner);
    copy->transform().SetRotation(turn);
    copy->transform().SetLocalScale(Vec3(1.5f, 0.75f, 1.25f));
    copy->AddComponent<MeshCollider>()->SetMesh(mesh);
    // The two surfaces coincide, so a layer of its own for the copy lets each cast see just one of
    // them.
    copy->SetLayer(12);
    PhysicsWorld& physics = t->System<PhysicsWorld>();

    Random::Seed(3);
    int hits = 0;
    for (int i = 0; i < 500; ++i) {
        // Start points reach beyond the terrain's edges and below its corner, so the rays include
        // misses and hits from underneath.
        const Vec3 from = corner + Vec3(Random::Range(-40.0f, 160.0f), Random::Range(-10.0f, 30.0f), Random::Range(-60.0f, 160.0f));
        const Vec3 dir(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 0.3f), Random::Range(-1.0f, 1.0f));
        auto a = physics.Raycast(from, dir, 150.0f, ~layers::Bit(12));
        auto b = physics.Raycast(from, dir, 150.0f, layers::Bit(12));
        // Either both hit or both miss. Stopping on a mismatch also makes it valid to read b below
        // once a is known to hold a hit.
        ASSERT_EQ(a.has_value(), b.has_value()) << i;
        if (!a) continue;
        ++hits;
        EXPECT_EQ(a->object, terrain);
        EXPECT_NEAR(a->distance, b->distance, 2e-3f) << i;
        EXPECT_GT(glm::dot(a->normal, b->normal), 0.999f) << i;
        EXPECT_LT(glm::dot(a->normal, dir), 0.0f) << "facing the ray";
    }
    // Without a minimum count the test would pass even if every ray missed both surfaces.
    EXPECT_GT(hits, 80) << "enough rays reach the ground to compare";
}

TEST(Raycast, HitsATriangleMesh) {
    test::TestWorld t(kStep);
    // A ramp rising 1 m over 4 m along z.
    auto ramp = std::make_shared<MeshData>();
    ramp->positions = {{-2, 0, 0}, {2, 0, 0}, {2, 1, 4}, {-2, 1, 4}};
    ramp->indices = {0, 2, 1, 0, 3, 2};
    SceneObject* o = t->CreateObject("ramp");
    o->transform().SetPosition(Vec3(0, 1, 0));
    o->AddComponent<MeshCollider>()->SetMesh(ramp);
    auto hit = Physics::Raycast(Vec3(0.5f, 10, 2), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, o);
    // At z = 2 the ray is halfway along the ramp: 0.5 m of rise plus the object's height of 1
    // gives 1.5. The slope of 1 in 4 gives a normal of (0, 4, -1) divided by the root of 17, so z
    // is about -0.2425.
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -0.2425f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vec3(0.5f, 10, 5), Vec3(0, -1, 0))) << "past its end";
}

TEST(Raycast, AllHitsComeNearestFirstOncePerCollider) {
    test::TestWorld t(kStep);
    Walls walls = BuildWalls(t.world());
    auto field = test::MakeHills(33, 64.0f, 1.0f);
    test::MakeTerrain(t.world(), "terrain", field, Vec3(-32, -10, -32));
    std::vector<RayHit> hits;
    // Down through the far wall and into the terrain: crosses many triangles, reports it once.
    EXPECT_EQ(Physics::RaycastAll(Vec3(15.5f, 30, 0), Vec3(0, -1, 0), hits), 2u);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, walls.far);
    EXPECT_EQ(hits[1].object->name(), "terrain");

    // The vector still holds the previous hits; finding the near wall first shows that the call
    // replaces the contents. The 12 m limit takes in the faces at 5 and 10 and leaves out the one
    // at 15.
    EXPECT_EQ(Physics::RaycastAll(Vec3(0), Vec3(1, 0, 0), hits, 12.0f), 2u);
    EXPECT_EQ(hits[0].object, walls.near);
    EXPECT_EQ(hits[1].object, walls.middle);
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

// Pins down when a query sees a change: creation and deactivation at once, a moved transform after
// SyncTransforms or after the next frame.
TEST(Queries, SeeWhatWasCreatedOrMovedBeforeThem) {
    test::TestWorld t(kStep);
    SceneObject* box = test::MakeBox(t.world(), "box", Vec3(0, 0, 10), Vec3(1, 1, 1));
    auto hit = Physics::Raycast(Vec3(0), Vec3(0, 0, 1));
    ASSERT_TRUE(hit) << "created this frame";
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    box->transform().SetPosition(Vec3(0, 0, 20));
    Physics::SyncTransforms();
    EXPECT_NEAR(Physics::Raycast(Vec3(0), Vec3(0, 0, 1))->distance, 19.5f, 1e-3f);
    box->transform().SetPosition(Vec3(0, 0, 30));
    t.Frames(1);
    EXPECT_NEAR(Physics::Raycast(Vec3(0), Vec3(0, 0, 1))->distance, 29.5f, 1e-3f) << "a new frame takes moves in";
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1))) << "inactive objects are out at once";
}

// The post's underside is at y = 1, so a ball moving along the x axis touches it only if its
// radius is more than 1.
TEST(SphereCast, HitsWhatTheSweptBallWouldTouch) {
    test::TestWorld t(kStep);
    SceneObject* post = test::MakeBox(t.world(), "post", Vec3(10, 1.5f, 0), Vec3(1, 1, 1));
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0))) << "the thin ray passes under";
    auto hit = Physics::SphereCast(Vec3(0), 1.2f, Vec3(1, 0, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, post);
    // The ball's top first meets the post's lower edge at x = 9.5, 1 m up.
    EXPECT_NEAR(hit->point.x, 9.5f, 0.02f);
    EXPECT_NEAR(hit->point.y, 1.0f, 0.02f);
    // Bullet rounds box edges by its 4 cm margin, so an edge is met a little late.
    EXPECT_NEAR(hit->distance, 9.5f - std::sqrt(1.2f * 1.2f - 1.0f), 0.04f);
    EXPECT_FALSE(Physics::SphereCast(Vec3(0), 0.9f, Vec3(1, 0, 0))) << "a thinner ball passes";
    EXPECT_FALSE(Physics::SphereCast(Vec3(0), 1.2f, Vec3(1, 0, 0), 5.0f)) << "not that far";
}

// Touching the sphere is enough: b's centre is 4.4 m away, but its near face is at 3.9, inside the
// radius of 4. The box named outside begins at 5.5.
TEST(OverlapSphere, FindsTheCollidersInsideByLayerAndTriggerChoice) {
    test::TestWorld t(kStep);
    test::MakeBox(t.world(), "a", Vec3(3, 0, 0), Vec3(1, 1, 1));
    SceneObject* b = test::MakeBox(t.world(), "b", Vec3(0, 0, -4.4f), Vec3(1, 1, 1));  // reaches to 3.9
    SceneObject* zone = test::MakeBox(t.world(), "zone", Vec3(0, 2, 0), Vec3(1, 1, 1));
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    test::MakeBox(t.world(), "outside", Vec3(0, 0, 6), Vec3(1, 1, 1));
    SceneObject* ball = test::MakeBall(t.world(), "ball", Vec3(-2, 0, 0), 0.5f);
    ball->GetComponent<RigidBody>()->SetKinematic(true);
    b->SetLayer(7);

    std::vector<Collider*> found;
    // Overlaps come in no particular order, so the names are sorted before they are compared.
    auto names = [&] {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->object().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    Physics::OverlapSphere(Vec3(0), 4.0f, found);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "ball", "zone"}));
    // Drops b by its layer and the zone by the trigger choice, each for its own reason. The same
    // vector is reused and holds just the new result.
    Physics::OverlapSphere(Vec3(0), 4.0f, found, layers::All & ~layers::Bit(7), QueryTriggers::Ignore);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "ball"}));
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 30, 0), 4.0f, found), 0u);
}

}  // namespace
}  // namespace sf

/*
 * Drops box hulls into still water, runs the simulation for whole seconds, then compares resting
 * height, tilt and speed with values worked out by hand. Harbour builds one world with a water
 * surface, and its Boat adds a rigid body that floats on four sample points. Settings such as
 * buoyancy and fullDepth are changed after Boat returns and before time runs. The last test
 * queries DepthAt directly, without stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/core/Math.h"
#include "engine/physics/Buoyancy.h"
#include "engine/physics/WaterSurface.h"

namespace sf {
namespace {

constexpr float kStep = 0.02f;
constexpr float kSeaLevel = 3.0f;

struct Harbour {
    test::TestWorld t{kStep};
    WaterSurface* sea = nullptr;

    explicit Harbour(Vec2 size = {0, 0}) {
        SceneObject* water = t->CreateObject("sea");
        water->transform().SetPosition({10, kSeaLevel, -5});
        sea = water->AddComponent<WaterSurface>();
        sea->size = size;
    }

    // A 4 by 8 m hull sampled at its four bottom corners, 1.5 m tall.
    Buoyancy* Boat(const Vec3& at, const Quat& rotation = math::Identity, float mass = 1000) {
        SceneObject* boat = t->CreateObject("boat");
        boat->transform().SetPositionAndRotation(at, rotation);
        boat->AddComponent<BoxCollider>()->SetSize({4, 1.5f, 8});
        auto* body = boat->AddComponent<RigidBody>();
        body->SetMass(mass);
        auto* floats = boat->AddComponent<Buoyancy>();
        // The points are in the hull's own frame, and -0.75 is half the 1.5 m height, so they must
        // change together with the collider size.
        floats->samplePoints = {{-2, -0.75f, -4}, {2, -0.75f, -4}, {-2, -0.75f, 4}, {2, -0.75f, 4}};
        return floats;
    }
};

RigidBody& BodyOf(Buoyancy& b) { return *b.GetComponent<RigidBody>(); }

TEST(Buoyancy, ABoatSettlesAtTheDraftWhereTheWaterCarriesItsWeight) {
    struct Case {
        float buoyancy, fullDepth, mass;
    };
    // The drafts come out at 0.5, 0.25, 0.8 and 0.3 m. Mass doesn't enter the formula, so lift has
    // to scale with weight for the 50 kg and the 20000 kg hull to pass alike.
    const Case cases[] = {{2, 1, 1000}, {4, 1, 50}, {1.25f, 1, 20000}, {2, 0.6f, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buoyancy << " x weight at " << c.fullDepth << " m, " << c.mass << " kg");
        Harbour h;
        Buoyancy* boat = h.Boat({10, kSeaLevel + 2, -5}, math::Identity, c.mass);
        boat->buoyancy = c.buoyancy;
        boat->fullDepth = c.fullDepth;
        h.t.Seconds(20);
        const float draft = c.fullDepth / c.buoyancy;  // each corner this deep
        const RigidBody& body = BodyOf(*boat);
        EXPECT_NEAR(body.position().y, kSeaLevel - draft + 0.75f, 0.02f);
        EXPECT_LT(std::fabs(body.velocity().y), 0.02f) << "at rest";
        EXPECT_LT(math::Angle(boat->transform().up(), math::Up), 0.5f) << "level";
        EXPECT_EQ(boat->submergedPoints(), 4);
    }
}

TEST(Buoyancy, AHeeledOrPitchedBoatRightsItself) {
    struct Case {
        Vec3 euler;
    };
    const Case cases[] = {{{0, 0, 25}}, {{0, 0, -25}}, {{15, 0, 0}}, {{-10, 40, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        Harbour h;
        Buoyancy* boat = h.Boat({10, kSeaLevel + 0.25f, -5}, math::Euler(c.euler));
        // Shows that the hull really starts tilted, so the check after 15 s can't pass on a boat
        // that was level from the outset.
        EXPECT_GT(math::Angle(boat->transform().up(), math::Up), 9.0f);
        h.t.Seconds(15);
        EXPECT_LT(math::Angle(boat->transform().up(), math::Up), 1.0f);
        EXPECT_LT(glm::length(BodyOf(*boat).angularVelocity()), 0.02f);
        // Boat leaves buoyancy and fullDepth at their defaults, so this 0.5 m draft relies on the
        // default fullDepth being half the default buoyancy.
        EXPECT_NEAR(BodyOf(*boat).position().y, kSeaLevel - 0.5f + 0.75f, 0.05f);
    }
}

TEST(Buoyancy, NothingHoldsABoatUpBeyondTheWatersEdgeOrOneTooHeavyToFloat) {
    {
        // Centred on x = 10, the water covers x from -10 to 30: the first hull spans 23 to 27, the
        // second 38 to 42.
        Harbour h({40, 40});
        Buoyancy* inside = h.Boat({25, kSeaLevel, -5});   // 15 m from the centre, in
        Buoyancy* outside = h.Boat({40, kSeaLevel, -5});  // 30 m out: past the edge
        h.t.Seconds(3);
        EXPECT_NEAR(BodyOf(*inside).position().y, kSeaLevel + 0.25f, 0.1f);
        EXPECT_LT(BodyOf(*outside).position().y, kSeaLevel - 30) << "it falls as if there were no water";
        EXPECT_EQ(outside->submergedPoints(), 0);
    }
    {
        Harbour h;
        Buoyancy* barge = h.Boat({10, kSeaLevel, -5});
        barge->buoyancy = 0.8f;  // even fully under, the water carries less than its weight
        h.t.Seconds(10);
        EXPECT_LT(BodyOf(*barge).position().y, kSeaLevel - 5);
        EXPECT_LT(BodyOf(*barge).velocity().y, -0.5f) << "still going down";
    }
}

TEST(Buoyancy, AKinematicBodyIsLeftWhereItsOwnerPutsIt) {
    Harbour h;
    Buoyancy* moored = h.Boat({10, kSeaLevel - 2, -5});
    BodyOf(*moored).SetKinematic(true);
    h.t.Seconds(2);
    EXPECT_FLOAT_EQ(BodyOf(*moored).position().y, kSeaLevel - 2);
    // All four corners lie 2.75 m under water, so a count of zero shows that the body is skipped,
    // not that it is dry.
    EXPECT_EQ(moored->submergedPoints(), 0) << "not floated at all";
}

TEST(WaterSurface, DepthIsMeasuredDownFromTheSurfaceInsideItsRectangleOnly) {
    test::TestWorld t;
    SceneObject* water = t->CreateObject("lake");
    water->transform().SetPosition({100, -2, 50});
    auto* lake = water->AddComponent<WaterSurface>();
    lake->size = {20, 10};
    struct Case {
        Vec3 point;
        float depth;
    };
    // The surface is at y = -2 over x 90 to 110 and z 45 to 55, edges included. A point above it
    // gives 0, not a negative depth, and so does one just 0.1 m outside.
    const Case cases[] = {
        {{100, -3, 50}, 1},  {{100, 0, 50}, 0},   {{110, -4, 55}, 2},  // the corner is in
        {{110.1f, -4, 50}, 0}, {{100, -4, 44.9f}, 0}, {{90, -2.5f, 46}, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(lake->DepthAt(c.point), c.depth, 1e-5f) << c.point.x << ", " << c.point.y << ", " << c.point.z;
    lake->size = {0, 0};
    EXPECT_NEAR(lake->DepthAt({5000, -12, -9000}), 10, 1e-4f) << "an endless sea";
}

}  // namespace
}  // namespace sf

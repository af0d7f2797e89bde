// The desert battle world: a runway an aircraft can land on, a sea that stays on its side of
// the shore, mesas with flat tops and cliffs, and the routes the levels' units follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "content/world/DesertSea.h"
#include "content/world/DesertShaping.h"
#include "content/world/DesertWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace content {
namespace {

using sf::Vec3;

struct Desert {
    sf::test::TestWorld t{1.0f / 50};
    DesertLayout spec = DesertBattleLayout();
    DesertWorld w;
    Desert() {
        w = AddDesertWorld(t.world(), spec);
        t.Frames(1);
    }
    float Ground(const Vec3& p) const { return w.GroundHeight(p.x, p.z); }
};

// Tags of everything a body touched.
class TouchLog : public sf::Component {
public:
    std::set<std::string> tags;

protected:
    void OnCollisionBegin(const sf::Collision& c) override { tags.insert(c.object->tag()); }
    void OnCollisionStay(const sf::Collision& c) override { tags.insert(c.object->tag()); }
};

// Every `step` metres from a to b, ends included.
template <class F>
void Along(const Vec3& a, const Vec3& b, float step, F f) {
    const int n = std::max(1, static_cast<int>(std::ceil(sf::math::Distance(a, b) / step)));
    for (int i = 0; i <= n; ++i) f(sf::math::Lerp(a, b, static_cast<float>(i) / static_cast<float>(n)));
}

TEST(DesertRunway, LiesLevelAlongItsLengthJustAboveLevelledGroundAndItsColliderIsItsSurface) {
    Desert d;
    const RunwayPose& r = d.w.runway;
    ASSERT_NE(d.w.runwayObject, nullptr);
    EXPECT_EQ(d.w.runwayObject->tag(), "Runway");
    // Where the settings put it, pointing the landing way, and the ends a length apart.
    EXPECT_NEAR(r.centre.x, d.spec.runway.centre.x, 1e-3f);
    EXPECT_NEAR(r.centre.z, d.spec.runway.centre.y, 1e-3f);
    EXPECT_NEAR(sf::math::Distance(r.threshold(), r.farEnd()), d.spec.runway.length, 0.01f);
    const Vec3 way = sf::math::Normalized(r.farEnd() - r.threshold());
    EXPECT_NEAR(std::atan2(way.x, way.z) * sf::math::Rad2Deg, d.spec.runway.heading, 0.01f);
    EXPECT_GT(r.centre.y, d.spec.seaLevel);

    // The ground is levelled flat under the whole strip and its shoulders, a little below
    // the surface.
    const float ground = r.centre.y - kRunwayRaise;
    const float half = r.width * 0.5f + 5;
    for (float along = -5; along <= r.length + 5; along += 20)
        for (float across = -half; across <= half; across += half / 4) {
            const Vec3 p = r.World(across, along);
            ASSERT_NEAR(d.Ground(p), ground, 1e-3f) << across << ", " << along;
        }

    // Rays from above meet the runway's own collider at its surface, end to end and edge to
    // edge.
    for (float along : {1.0f, r.length * 0.25f, r.length * 0.5f, r.length - 1})
        for (float across : {-r.width * 0.5f + 0.5f, 0.0f, r.width * 0.5f - 0.5f}) {
            const Vec3 p = r.World(across, along);
            const auto hit = sf::Physics::Raycast(p + Vec3(0, 50, 0), sf::math::Down, 100);
            ASSERT_TRUE(hit) << across << ", " << along;
            EXPECT_EQ(hit->object, d.w.runwayObject) << across << ", " << along;
            EXPECT_NEAR(hit->point.y, r.centre.y, 0.05f);  // Bullet keeps a few centimetres of margin
            EXPECT_GT(hit->normal.y, 0.999f);
        }
    // What a ground unit stands on: the runway on it, the sand beside it.
    EXPECT_FLOAT_EQ(d.w.SurfaceHeight(r.centre.x, r.centre.z), r.centre.y);
    const Vec3 side = r.World(r.width * 0.5f + 8, r.length * 0.5f);
    EXPECT_FLOAT_EQ(d.w.SurfaceHeight(side.x, side.z), ground);
    // Beside it, rays meet the ground.
    const auto beside = sf::Physics::Raycast(r.World(r.width * 0.5f + 8, r.length * 0.5f) + Vec3(0, 50, 0), sf::math::Down, 100);
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->object, d.w.terrain.object);
}

TEST(DesertRunway, AnAircraftSettlingOnItTouchesOnlyTheRunwayBesideItTheGround) {
    // Where the jet (9 m wide) comes down, in the runway's frame.
    struct Case {
        const char* name;
        float (*across)(const RunwayPose&);
        float (*along)(const RunwayPose&);
        const char* touched;
    };
    const Case cases[] = {
        {"on the centre line", [](const RunwayPose&) { return 0.0f; }, [](const RunwayPose& r) { return r.length * 0.5f; },
         "Runway"},
        {"a metre inside an edge", [](const RunwayPose& r) { return r.width * 0.5f - 5.5f; },
         [](const RunwayPose& r) { return r.length * 0.25f; }, "Runway"},
        {"at the far threshold", [](const RunwayPose&) { return -3.0f; }, [](const RunwayPose& r) { return r.length - 8; },
         "Runway"},
        {"on the shoulder", [](const RunwayPose& r) { return r.width * 0.5f + 20; },
         [](const RunwayPose& r) { return r.length * 0.25f; }, "Terrain"},
    };
    for (const Case& c : cases) {
        Desert d;
        const RunwayPose& r = d.w.runway;
        sf::SceneObject* jet = d.t->CreateObject("Jet");
        jet->transform().SetPositionAndRotation(r.World(c.across(r), c.along(r)) + Vec3(0, 2, 0), r.rotation());
        jet->AddComponent<sf::RigidBody>()->SetMass(12000);
        jet->AddComponent<sf::BoxCollider>()->SetSize({9, 2, 14});
        auto* log = jet->AddComponent<TouchLog>();
        d.t.Seconds(2);
        EXPECT_EQ(log->tags, std::set<std::string>{c.touched}) << c.name;
        EXPECT_NEAR(jet->transform().position().y - 1, c.touched == std::string("Runway") ? r.centre.y : r.centre.y - kRunwayRaise, 0.1f)
            << c.name;
    }
}

TEST(DesertRunway, ItsTopIsOneClosedSheetFacingUpWithPaintExactlyWhereTheMarkingsAre) {
    constexpr float kLength = 2800, kWidth = 45;
    const sf::MeshData mesh = BuildRunwayMesh(kLength, kWidth, 2);
    double paint = 0, total = 0;
    // Edges of the top's triangles, by their ends to the millimetre, either way round.
    std::map<std::array<long, 4>, int> edges;
    auto key = [](const Vec3& a, const Vec3& b) {
        std::array<long, 4> k{std::lround(a.x * 1000), std::lround(a.z * 1000), std::lround(b.x * 1000), std::lround(b.z * 1000)};
        if (std::make_pair(k[2], k[3]) < std::make_pair(k[0], k[1])) k = {k[2], k[3], k[0], k[1]};
        return k;
    };
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]], c = mesh.positions[mesh.indices[t + 2]];
        if (a.y != 0 || b.y != 0 || c.y != 0) continue;  // the sides
        const Vec3 up = glm::cross(b - a, c - a);
        ASSERT_GT(up.y, 0) << "triangle " << t / 3 << " faces down or is empty";
        total += 0.5 * up.y;
        if (mesh.colors[mesh.indices[t]] == kRunwayPaint) paint += 0.5 * up.y;
        for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) ++edges[key(p, q)];
    }
    EXPECT_NEAR(total, kLength * kWidth, kLength * kWidth * 1e-4);
    double marked = 0;
    for (const RunwayMark& m : RunwayMarkings(kLength, kWidth)) {
        EXPECT_GE(m.x0, -kWidth * 0.5f);
        EXPECT_LE(m.x1, kWidth * 0.5f);
        marked += (m.x1 - m.x0) * (m.z1 - m.z0);
    }
    EXPECT_NEAR(paint, marked, marked * 1e-3);
    EXPECT_GT(paint, 0.05 * total);
    // Inside the outline every edge is shared by exactly two triangles: no gap, no overlap,
    // and no corner left on the middle of a neighbour's edge.
    auto onOutline = [&](long v, long w) {
        return std::abs(v) == std::lround(kWidth * 500) || std::abs(w) == std::lround(kLength * 500);
    };
    for (const auto& [e, count] : edges) {
        const bool outline = (onOutline(e[0], 0) && e[0] == e[2]) || (onOutline(0, e[1]) && e[1] == e[3]);
        EXPECT_EQ(count, outline ? 1 : 2) << e[0] << " " << e[1] << " " << e[2] << " " << e[3];
    }
}

TEST(DesertCoast, TheSeaLiesBelowTheShoreTheLandAboveItAndTheWaterCoversTheSeaSide) {
    Desert d;
    const DesertLayout& s = d.spec;
    const sf::MeshData sea = BuildSeaMesh(s);
    // The sheet's east edge, between its rows, at a given z.
    auto seaEdge = [&](float z) {
        float edge = -1e9f;
        for (std::size_t i = 0; i + 5 < sea.positions.size(); i += 3) {
            const Vec3& a = sea.positions[i + 2];
            const Vec3& b = sea.positions[i + 5];
            if (z >= a.z && z <= b.z) edge = std::max(edge, sf::math::LerpUnclamped(a.x, b.x, (z - a.z) / (b.z - a.z)));
        }
        return edge;
    };
    for (float z = 0; z <= s.size; z += 37) {
        const float shore = CoastLineX(s, z);
        for (float out : {200.0f, 1000.0f, 3000.0f}) {
            ASSERT_LT(d.w.GroundHeight(shore - out, z), s.seaLevel - 3) << "sea floor " << out << " m out at z " << z;
            ASSERT_TRUE(d.w.IsSea(shore - out, z));
            ASSERT_FLOAT_EQ(d.w.SurfaceHeight(shore - out, z), s.seaLevel);
        }
        for (float in : {100.0f, 1000.0f, 4000.0f})
            ASSERT_GT(d.w.GroundHeight(shore + in, z), s.seaLevel + 1) << "land " << in << " m in at z " << z;
        // Water all the way to the shoreline, and not far in under the sand.
        ASSERT_GT(seaEdge(z), shore) << z;
        ASSERT_LT(seaEdge(z), shore + kSeaUnderBeach + 2 * s.coastMeander) << z;
    }
    // Flying into the water is flying into the ground.
    ASSERT_NE(d.w.sea, nullptr);
    EXPECT_EQ(d.w.sea->tag(), "Terrain");
    const float z = s.size * 0.5f;
    const auto hit = sf::Physics::Raycast({CoastLineX(s, z) - 1500, 200, z}, sf::math::Down, 400);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, d.w.sea);
    EXPECT_NEAR(hit->point.y, s.seaLevel, 0.01f);
}

TEST(DesertCoast, SeaAndRunwayTogetherCostUnderAThousandTrianglesBesideTheTerrainsBudget) {
    Desert d;
    const auto triangles = [](sf::SceneObject* o) { return o->GetComponent<sf::MeshRenderer>()->mesh->data().triangleCount(); };
    EXPECT_LT(triangles(d.w.sea) + triangles(d.w.runwayObject), 1000u);
    EXPECT_GE(triangles(d.w.sea), 2u);
}

TEST(DesertMesas, StandFlatToppedAndSteepSidedOverDunesThatNeverReachTheirTops) {
    Desert d;
    const DesertLayout& s = d.spec;
    const sf::HeightField& f = *d.w.terrain.field;
    ASSERT_FALSE(s.mesas.empty());
    for (int m = 0; m < static_cast<int>(s.mesas.size()); ++m) {
        const MesaSpec& mesa = s.mesas[static_cast<std::size_t>(m)];
        const float top = MesaTopHeight(s, mesa), height = top - s.floorHeight;
        EXPECT_NEAR(d.w.spots.mesaTops[static_cast<std::size_t>(m)].y, top, 1e-3f);
        // Flat: every point well inside the outline at the top's height.
        for (float a = 0; a < 360; a += 15)
            for (float k : {0.0f, 0.3f, 0.6f, 0.75f}) {
                const float x = mesa.centre.x + std::sin(a * sf::math::Deg2Rad) * mesa.radius * k;
                const float z = mesa.centre.y + std::cos(a * sf::math::Deg2Rad) * mesa.radius * k;
                ASSERT_NEAR(d.w.GroundHeight(x, z), top, 1e-3f) << "mesa " << m << " at " << a << " deg, " << k;
            }
        // Steep: half its height gone within 150 m beyond the top's edge, every way round.
        for (float a = 0; a < 360; a += 30) {
            const sf::Vec2 dir(std::sin(a * sf::math::Deg2Rad), std::cos(a * sf::math::Deg2Rad));
            const sf::Vec2 edge = mesa.centre + dir * MesaEdge(s, m, dir);
            const sf::Vec2 below = edge + dir * 150.0f;
            EXPECT_NEAR(d.w.GroundHeight(edge.x - dir.x * 60, edge.y - dir.y * 60), top, 1e-3f) << "mesa " << m << " at " << a;
            EXPECT_LT(d.w.GroundHeight(below.x, below.y), top - height * 0.5f) << "mesa " << m << " at " << a;
        }
    }
    // Away from the mesas the ground stays between the seabed and the highest dune, so no
    // dune rises to a mesa's top (or takes its colour).
    const float highest = DuneTopHeight(s);
    for (int iz = 0; iz < f.samplesZ; iz += 2)
        for (int ix = 0; ix < f.samplesX; ix += 2) {
            const sf::Vec2 p(static_cast<float>(ix) * f.spacingX(), static_cast<float>(iz) * f.spacingZ());
            bool nearMesa = false;
            for (const MesaSpec& mesa : s.mesas) nearMesa = nearMesa || glm::length(p - mesa.centre) < MesaFootprint(s, mesa);
            if (nearMesa) continue;
            ASSERT_LE(f.at(ix, iz), highest + 1e-3f) << p.x << ", " << p.y;
            ASSERT_GE(f.at(ix, iz), s.seaLevel - s.seaDepth - 1e-3f) << p.x << ", " << p.y;
        }
    for (const MesaSpec& mesa : s.mesas) EXPECT_GT(MesaTopHeight(s, mesa), highest + 15);
}

TEST(DesertSpots, RoutesKeepToWaterOrDrivableSandAndTheApproachIsClear) {
    Desert d;
    const DesertLayout& s = d.spec;
    const DesertSpots& spots = d.w.spots;

    // Boats: deep water the whole way along the lane.
    ASSERT_GE(spots.seaLane.size(), 3u);
    for (std::size_t i = 0; i + 1 < spots.seaLane.size(); ++i) {
        EXPECT_FLOAT_EQ(spots.seaLane[i].y, s.seaLevel);
        EXPECT_GT(spots.seaLane[i + 1].z, spots.seaLane[i].z) << "south to north";
        Along(spots.seaLane[i], spots.seaLane[i + 1], 25, [&](const Vec3& p) {
            ASSERT_LT(d.Ground(p), s.seaLevel - 5) << p.x << ", " << p.z;
        });
    }

    // Landing craft: the beach point is on the sand at the water's edge, with water just
    // off it.
    const Vec3 beach = spots.beachLanding;
    EXPECT_FLOAT_EQ(beach.y, d.Ground(beach));
    EXPECT_GT(beach.y, s.seaLevel);
    EXPECT_LT(beach.y, s.seaLevel + 4);
    EXPECT_TRUE(d.w.IsSea(beach.x - 150, beach.z));

    // Ground units: from the beach over dry, gently sloping sand, clear of mesas and the
    // runway, every point on the ground.
    ASSERT_GE(spots.groundRoute.size(), 3u);
    EXPECT_EQ(spots.groundRoute.front(), beach);
    for (std::size_t i = 0; i + 1 < spots.groundRoute.size(); ++i) {
        EXPECT_FLOAT_EQ(spots.groundRoute[i + 1].y, d.Ground(spots.groundRoute[i + 1]));
        float last = d.Ground(spots.groundRoute[i]);
        Along(spots.groundRoute[i], spots.groundRoute[i + 1], 20, [&](const Vec3& p) {
            const float h = d.Ground(p);
            ASSERT_GT(h, s.seaLevel + 0.5f) << p.x << ", " << p.z;
            ASSERT_LT(std::fabs(h - last) / 20, 0.35f) << p.x << ", " << p.z;
            ASSERT_FALSE(d.w.runway.Contains(p.x, p.z, 20)) << p.x << ", " << p.z;
            for (const MesaSpec& mesa : s.mesas) ASSERT_GT(glm::length(sf::Vec2(p.x, p.z) - mesa.centre), MesaFootprint(s, mesa));
            last = h;
        });
    }

    // The landing: from the approach spot straight down the glide path to the threshold,
    // the ground everywhere below half the path's height over the runway, also off the
    // far end for an aircraft that goes round again.
    const RunwayPose& r = d.w.runway;
    EXPECT_NEAR(sf::math::Distance(spots.approach, r.threshold()), 6000, 20);
    auto clear = [&](const Vec3& p) {
        EXPECT_LT(d.Ground(p) - r.centre.y, 0.5f * (p.y - r.centre.y)) << p.x << ", " << p.z;
    };
    Along(spots.approach, r.threshold() - r.forward() * 100.0f, 25, clear);
    RunwayPose turned = r;
    turned.heading += 180;
    Along(turned.GlidePath(6000), turned.GlidePath(100), 25, clear);
    EXPECT_GT(spots.approach.y - d.Ground(spots.approach), 250);

    // Fighters arrive well above whatever is under them, one lot over the sea.
    EXPECT_TRUE(d.w.IsSea(spots.seaArrival.x, spots.seaArrival.z));
    EXPECT_GT(spots.seaArrival.y - s.seaLevel, 500);
    for (const Vec3& top : spots.mesaTops) EXPECT_GT(spots.inlandArrival.y, top.y + 500);
    EXPECT_GT(spots.inlandArrival.y - d.Ground(spots.inlandArrival), 500);
}

TEST(DesertShaping, TheSameSpecGivesTheSameDesertAndAnotherSeedAnother) {
    DesertLayout spec = DesertBattleLayout();
    spec.samples = 129;
    sf::HeightField a(129, 129, spec.size, spec.size), b(129, 129, spec.size, spec.size), c(129, 129, spec.size, spec.size);
    EXPECT_EQ(ShapeDesert(a, spec), ShapeDesert(b, spec));
    EXPECT_EQ(a.heights, b.heights);
    spec.seed += 1;
    ShapeDesert(c, spec);
    EXPECT_NE(a.heights, c.heights);
}

}  // namespace
}  // namespace content

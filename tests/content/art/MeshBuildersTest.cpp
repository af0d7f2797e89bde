/*
 * A table of mesh builders, each paired with what its mesh should measure, drives two tests. The
 * first builds every case, passes it to the checks in MeshChecks.h, then compares triangle count,
 * volume and size; the second looks at texture coordinates. Two further tests build wing panels
 * directly and compare vertex positions with points worked out by hand or by WingPoint. The
 * constant table is the one thing the tests share, and each test builds its own meshes from it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/art/Loft.h"
#include "content/art/MeshPrimitives.h"
#include "content/art/WingPanel.h"
#include "content/art/MeshChecks.h"

namespace content {
namespace {

using sf::Vec2;
using sf::Vec3;

constexpr float Pi = sf::math::Pi;

struct BuilderCase {
    const char* name;
    std::function<sf::MeshData()> build;
    // Turns on NormalsPointOutward, which a shape with a hollow could fail even when it is wound
    // correctly.
    bool convex;
    double volume;     // expected enclosed volume; 0 to only require it positive
    // Facets cut inside the true curve, so round shapes need slack. A regular 12-sided polygon in
    // a unit circle has area 3 against pi, about 4.5% short, which fits the 6% given to the
    // frustum.
    double tolerance;  // share of the volume
    std::size_t minTriangles, maxTriangles;
    // An axis left at 0 is not compared. The wing section checks x alone: 0.2 to 0.6 of a span of
    // 5 is 2.
    Vec3 size;  // expected bounding size
};

// The tip test's expected positions are worked out from this span, sweep and taper, so a change
// here must be carried over to the numbers there.
WingPanelSpec Wing(PanelSide side, float dihedral = 0) {
    WingPanelSpec s;
    s.rootChord = 4;
    s.tipChord = 2;
    s.span = 5;
    s.sweep = 30;
    s.thickness = 0.08f;
    s.dihedral = dihedral;
    s.side = side;
    return s;
}

const std::vector<BuilderCase>& Cases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for both tests that loop over it.
    static const std::vector<BuilderCase> cases = {
        {"box", [] { return BuildBox({2, 3, 4}); }, true, 24, 1e-4, 10, 12, {2, 3, 4}},
        {"hexahedron wedge",
         [] {
             // Corners run with x changing fastest, then y, then z. The top edge at z = 1 is half
             // as high and half as wide as the one at z = -1, yet the bounds stay 2 by 1 by 2.
             return BuildHexahedron({Vec3{-1, 0, -1}, Vec3{1, 0, -1}, Vec3{-1, 1, -1}, Vec3{1, 1, -1}, Vec3{-1, 0, 1},
                                     Vec3{1, 0, 1}, Vec3{-0.5f, 0.5f, 1}, Vec3{0.5f, 0.5f, 1}});
         },
         true, 0, 0, 10, 12, {2, 1, 2}},
        {"sphere", [] { return BuildSphere(2, 16, 10); }, true, 4.0 / 3 * Pi * 8, 0.08, 200, 400, {4, 4, 4}},
        {"cylinder", [] { return BuildCylinder(1, 3, 16); }, true, Pi * 3, 0.04, 40, 70, {2, 2, 3}},
        {"cone", [] { return BuildCone(1, 3, 16); }, true, Pi * 3 / 3, 0.04, 25, 40, {2, 2, 3}},
        {"frustum", [] { return BuildFrustum(2, 1, 2, 12); }, true, Pi / 3 * 2 * (4 + 2 + 1), 0.06, 30, 50, {4, 4, 2}},
        {"loft with tips",
         [] {
             return BuildLoft(CircleProfile(12), {{-4, {0, 0}}, {-3, {0.6f, 0.5f}}, {2, {1, 1}, {0, 0.2f}}, {5, {0, 0}}});
         },
         false, 0, 0, 40, 60, {2, 2, 9}},
        {"loft with caps", [] { return BuildLoft(SuperellipseProfile(12, 3), {{0, {1, 1}}, {4, {1, 1}}}); }, true, 0, 0,
         40, 50, {2, 2, 4}},
        {"faceted loft", [] { return BuildLoft(ChineProfile(), {{0, {0, 0}}, {2, {1, 0.5f}}, {6, {1.2f, 0.6f}}}, {.smooth = false}); },
         false, 0, 0, 20, 40, {2.4f, 1.2f, 6}},
        {"right wing", [] { return BuildWingPanel(Wing(PanelSide::Right)); }, true, 0, 0, 20, 60, {5, 0, 0}},
        {"left wing with dihedral", [] { return BuildWingPanel(Wing(PanelSide::Left, 8)); }, true, 0, 0, 20, 60, {0, 0, 0}},
        {"fin", [] { return BuildWingPanel(Wing(PanelSide::Up, 20)); }, true, 0, 0, 20, 60, {0, 0, 0}},
        {"wing section", [] { return BuildWingSection(Wing(PanelSide::Right), 0.2f, 0.6f, 0.7f, 1.0f); }, true, 0, 0,
         10, 30, {2, 0, 0}},
    };
    return cases;
}

TEST(MeshBuilders, GiveWellFormedClosedMeshesWoundOutward) {
    for (const BuilderCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const sf::MeshData m = c.build();
        EXPECT_TRUE(test::WellFormed(m));
        EXPECT_TRUE(test::Closed(m));
        EXPECT_TRUE(test::FacesAgreeWithNormals(m));
        if (c.convex) {
            EXPECT_TRUE(test::NormalsPointOutward(m));
        }
        EXPECT_GE(m.triangleCount(), c.minTriangles);
        EXPECT_LE(m.triangleCount(), c.maxTriangles);
        const double v = test::SignedVolume(m);
        EXPECT_GT(v, 0) << "a positive volume means faces wind clockwise from outside";
        if (c.volume > 0) {
            // The tolerance is a share, so the box may miss its 24 by 0.0024.
            EXPECT_NEAR(v, c.volume, c.volume * c.tolerance);
        }
        // Extents are measured from the centre of the bounds, so they are doubled to compare with
        // a full size.
        const Vec3 size = m.ComputeBounds().extents * 2.0f;
        for (int k = 0; k < 3; ++k) {
            if (c.size[k] > 0) {
                EXPECT_NEAR(size[k], c.size[k], 1e-3f) << "axis " << k;
            }
        }
    }
}

TEST(MeshBuilders, UvsStayInTheUnitSquare) {
    for (const BuilderCase& c : Cases()) {
        const sf::MeshData m = c.build();
        for (const Vec2& uv : m.uvs) {
            EXPECT_GE(uv.x, -1e-5f) << c.name;
            EXPECT_LE(uv.x, 1 + 1e-5f) << c.name;
            EXPECT_GE(uv.y, -1e-5f) << c.name;
            EXPECT_LE(uv.y, 1 + 1e-5f) << c.name;
        }
    }
}

TEST(WingPanel, SweepTaperAndDihedralPutTheTipWhereTheyShould) {
    struct Case {
        PanelSide side;
        float dihedral;
        Vec3 tipLeadingEdge;
    };
    // Span 5 with 30 degrees of sweep puts the tip's leading edge 5 tan 30 back.
    const float back = -5 * std::tan(30 * sf::math::Deg2Rad);
    // Dihedral swings the span without changing its length or the sweep offset. At 8 degrees the
    // tip lies about 4.95 out and 0.70 up; for the upright panel the two swap, so it leans towards
    // +x.
    const float c8 = 5 * std::cos(8 * sf::math::Deg2Rad), s8 = 5 * std::sin(8 * sf::math::Deg2Rad);
    for (const Case c : {Case{PanelSide::Right, 0, {5, 0, back}}, Case{PanelSide::Left, 0, {-5, 0, back}},
                         Case{PanelSide::Up, 0, {0, 5, back}}, Case{PanelSide::Right, 8, {c8, s8, back}},
                         Case{PanelSide::Left, 8, {-c8, s8, back}}, Case{PanelSide::Up, 8, {s8, c8, back}}}) {
        const sf::MeshData m = BuildWingPanel(Wing(c.side, c.dihedral));
        // The tip's leading edge is the point farthest along the span at the front of the tip.
        float best = 1e9f;
        // Takes the distance from the expected point to the nearest vertex of the mesh, so the
        // test doesn't depend on vertex order.
        for (const Vec3& p : m.positions) best = std::min(best, glm::length(p - c.tipLeadingEdge));
        EXPECT_LT(best, 1e-3f) << "side " << static_cast<int>(c.side) << " dihedral " << c.dihedral;
        const sf::Bounds b = m.ComputeBounds();
        EXPECT_NEAR(b.max().z, 0, 1e-4f) << "the root's leading edge is the front";
        // The tip chord of 2 starts at about -2.89 and ends at -4.89, behind the root's trailing
        // edge at -4.
        EXPECT_NEAR(b.min().z, back - 2, 1e-2f) << "the tip's trailing edge is the back";
    }
}

TEST(WingPanel, SectionsOfOnePanelMeetFaceToFace) {
    const WingPanelSpec spec = Wing(PanelSide::Right);
    const sf::MeshData front = BuildWingSection(spec, 0, 1, 0, 0.7f, 3);
    const sf::MeshData flap = BuildWingSection(spec, 0.2f, 0.6f, 0.7f, 1.0f);
    // Every point of the flap's front face lies on the main section's back face.
    int onFace = 0;
    for (const Vec3& p : flap.positions) {
        // Dividing x by the span gives the span fraction because this panel points right and has
        // no dihedral.
        const float s = p.x / spec.span;
        const Vec3 hinge = WingPoint(spec, s, 0.7f);
        // Compares in plan view, leaving out height, so points above and below the hinge line both
        // count. The flap's other points are skipped.
        if (glm::length(Vec2(p.x, p.z) - Vec2(hinge.x, hinge.z)) > 1e-4f) continue;
        ++onFace;
        EXPECT_LE(std::fabs(p.y), WingHalfThickness(spec, s, 0.7f) + 1e-4f);
    }
    // Without this count the loop would pass even if no vertex lay on the hinge line. Four is the
    // number of corners of one end-to-end face.
    EXPECT_GE(onFace, 4);
}

}  // namespace
}  // namespace content

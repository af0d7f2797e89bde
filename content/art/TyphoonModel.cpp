// The canard delta: a chin intake, a cranked delta wing, all-moving canards ahead of the
// cockpit, one fin, two nozzles.
#include "content/art/AircraftDesigns.h"
#include "content/art/AircraftKit.h"
#include "content/art/Loft.h"
#include "content/art/MeshPrimitives.h"
#include "content/art/RingMesh.h"

namespace content {

using sf::Vec3;

// Parts are placed by hand in one frame, nose along +z and y up, so changing the body's stations
// means checking the intake, fin root and nozzles against it.
void DesignTyphoon(ModelBuilder& b) {
    // Stations run from tail to nose. The zero size at z = 8 draws the nose to a point, while the
    // tail keeps its width for the nozzles.
    b.AddStatic("body", BuildLoft(SuperellipseProfile(12, 2.4f), {{-6.6f, {1.05f, 0.6f}},
                                                                  {-5.5f, {1.15f, 0.7f}},
                                                                  {-2.0f, {1.15f, 0.78f}},
                                                                  {2.0f, {0.9f, 0.8f}, {0, 0.05f}},
                                                                  {4.8f, {0.66f, 0.68f}, {0, 0.1f}},
                                                                  {7.0f, {0.36f, 0.36f}},
                                                                  {8.0f, {0, 0}}}));
    AddCanopy(b, 3.0f, 6.0f, 0.42f, 0.55f, 0.7f);
    // The chin intake: a box under the body, its mouth cut back at the bottom.
    b.AddStatic("body", BuildHexahedron({Vec3{-0.75f, -1.15f, -1.0f}, Vec3{0.75f, -1.15f, -1.0f}, Vec3{-0.75f, -0.4f, -1.0f},
                                         Vec3{0.75f, -0.4f, -1.0f}, Vec3{-0.7f, -1.15f, 2.2f}, Vec3{0.7f, -1.15f, 2.2f},
                                         Vec3{-0.7f, -0.4f, 2.6f}, Vec3{0.7f, -0.4f, 2.6f}}));
    // A thin dark slab set across the sloping mouth. At y = -1.08 the box's front face lies at z =
    // 2.237, between the slab's 2.22 and 2.26, so the slab stands about 2 cm proud and the two
    // faces don't flicker.
    b.AddStatic("intake", BuildHexahedron({Vec3{-0.6f, -1.08f, 2.22f}, Vec3{0.6f, -1.08f, 2.22f}, Vec3{-0.6f, -0.48f, 2.54f},
                                           Vec3{0.6f, -0.48f, 2.54f}, Vec3{-0.6f, -1.08f, 2.26f}, Vec3{0.6f, -1.08f, 2.26f},
                                           Vec3{-0.6f, -0.48f, 2.58f}, Vec3{0.6f, -0.48f, 2.58f}}));
    b.SetGroupColor("intake", kDark);

    WingSpec wing;
    // The tip's leading edge falls 4.5 * tan(53°) = 5.97 m back, and its 0.8 m chord ends at 6.77,
    // close to the root's 7.0, which gives the delta its nearly straight trailing edge.
    wing.panel = {7.0f, 0.8f, 4.5f, 53, 0.04f, 0};
    wing.root = {0.9f, -0.25f, 1.2f};
    wing.slatChord = 0.1f;
    wing.surfaceChord = 0.15f;
    wing.slats = {{"Slat", 0.35f, 0.95f}};
    // The span ranges must not overlap; 0.45 to 0.5 leaves about 0.22 m of fixed wing between the
    // elevons.
    wing.surfaces = {{"InnerElevon", 0.05f, 0.45f}, {"OuterElevon", 0.5f, 0.92f}};
    AddWingPair(b, wing);

    WingSpec canard;
    canard.name = "CanardRoot";
    canard.panel = {1.5f, 0.55f, 1.6f, 48, 0.04f, 5};
    canard.root = {0.6f, 0.15f, 5.4f};
    canard.allMoving = "Canard";
    canard.pivotChord = 0.45f;
    AddWingPair(b, canard);

    FinSpec fin;
    // The root chord runs from z = -2.6 to -6.2, ending ahead of the body's tail at -6.6.
    fin.panel = {3.6f, 1.1f, 2.8f, 48, 0.045f, 0, PanelSide::Up};
    fin.root = {0, 0.7f, -2.6f};
    fin.twin = false;
    fin.rudderChord = 0.28f;
    fin.r0 = 0.05f;
    fin.r1 = 0.7f;
    AddFins(b, fin);

    // With a radius of 0.5 at x = ±0.5 the nozzles just touch on the centre line. The flame points
    // below repeat these x values and must move with them.
    for (float x : {-0.5f, 0.5f}) {
        b.AddStatic("metal", Transformed(BuildFrustum(0.5f, 0.44f, 0.7f, 10), sf::math::TRS({x, 0, -6.85f}, sf::math::Identity, Vec3(1))));
    }
    b.SetGroupColor("metal", kMetal);
    AddFlamePoint(b, "tailFlame0", b.root(), {-0.5f, 0, -7.3f});
    AddFlamePoint(b, "tailFlame1", b.root(), {0.5f, 0, -7.3f});
    AddAttachPoints(b, {0.7f, 0.3f, 1.5f}, {0, 1.15f, 4.6f}, {2.0f, -0.6f, -1.8f}, {3.6f, -0.5f, -3.0f});
}

}  // namespace content

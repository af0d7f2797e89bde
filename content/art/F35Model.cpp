// The single-engine stealth fighter: a deep, wide body, short trapezoid wings with large
// flaperons, canted fins, one round nozzle and a belly bay whose doors open for the salvo.
#include "content/art/AircraftDesigns.h"
#include "content/art/AircraftKit.h"
#include "content/art/Loft.h"
#include "content/art/MeshPrimitives.h"
#include "content/art/RingMesh.h"

namespace content {

using sf::Vec3;

// Assembles the aircraft from fixed meshes grouped by colour and from specs that the kit's helpers
// turn into wings, stabilators and fins. The body's sections come first and set the space that
// everything after them is placed in by hand: intakes on the flanks, one nozzle on the centre
// line, the bay in the belly. Nothing is derived from the body's sections, so reshaping them means
// checking each of those positions.
void DesignF35(ModelBuilder& b) {
    // The tail section is raised by 0.1, and the nozzle, its ring and the flame point below use
    // the same y to stay in line with it.
    b.AddStatic("body", BuildLoft(SuperellipseProfile(12, 2.3f), {{-6.2f, {0.85f, 0.72f}, {0, 0.1f}},
                                                                  {-4.0f, {1.5f, 0.78f}},
                                                                  {-0.8f, {1.8f, 0.85f}},
                                                                  {2.4f, {1.55f, 0.85f}, {0, 0.05f}},
                                                                  {4.8f, {0.85f, 0.68f}, {0, 0.05f}},
                                                                  {6.8f, {0.38f, 0.34f}},
                                                                  {7.8f, {0, 0}, {0, -0.05f}}}));
    AddCanopy(b, 2.8f, 6.0f, 0.46f, 0.55f, 0.78f);
    for (float side : {-1.0f, 1.0f}) {
        b.AddStatic("body", Transformed(BuildBox({0.5f, 0.75f, 2.2f}), sf::math::TRS({side * 1.55f, 0.2f, 2.2f}, sf::math::Identity, Vec3(1))));
        // The dark plate is centred on the box's front face, z 2.2 + 1.1 = 3.3, and is smaller
        // than it, so a painted rim shows around the mouth.
        b.AddStatic("intake", Transformed(BuildBox({0.4f, 0.62f, 0.05f}), sf::math::TRS({side * 1.55f, 0.2f, 3.3f}, sf::math::Identity, Vec3(1))));
    }
    b.SetGroupColor("intake", kDark);

    WingSpec wing;
    wing.panel = {4.8f, 1.3f, 3.85f, 34, 0.05f, -2};
    wing.root = {1.5f, 0.05f, 0.8f};
    wing.slatChord = 0.14f;
    wing.surfaceChord = 0.22f;
    wing.slats = {{"Slat", 0.05f, 0.96f}};
    // One long surface replaces the separate flap and aileron, so this model has no surface named
    // "Aileron".
    wing.surfaces = {{"Flap", 0.05f, 0.72f}};  // flaperons: they roll the aircraft too
    AddWingPair(b, wing);

    WingSpec tail;
    tail.name = "Stabilator";
    tail.panel = {2.4f, 0.9f, 2.1f, 40, 0.04f, 0};
    tail.root = {1.05f, 0.1f, -4.2f};
    tail.allMoving = "Elevator";
    tail.pivotChord = 0.35f;
    AddWingPair(b, tail);

    FinSpec fin;
    fin.panel = {2.6f, 1.0f, 2.3f, 38, 0.045f, 0, PanelSide::Up};
    fin.root = {1.05f, 0.7f, -2.6f};
    fin.cant = 25;
    fin.rudderChord = 0.32f;
    fin.r0 = 0.08f;
    fin.r1 = 0.75f;
    AddFins(b, fin);

    b.AddStatic("metal", Transformed(BuildFrustum(0.78f, 0.64f, 0.6f, 12), sf::math::TRS({0, 0.1f, -5.95f}, sf::math::Identity, Vec3(1))));
    b.SetGroupColor("metal", kMetal);
    AddNozzleRing(b, {"exhaust", {0, 0.1f, -6.2f}, 0.6f, 0.8f, 10});
    // This lies 0.05 behind -6.2 - 0.8 = -7.0, and there is no "tailFlame1" on this model.
    AddFlamePoint(b, "tailFlame0", b.root(), {0, 0.1f, -7.05f});
    // One belly bay for the salvo, narrower than the F22's under the rounder body.
    AddWeaponBay(b, {.halfWidth = 0.55f, .z0 = -2.6f, .z1 = 1.4f, .doorY = -0.87f, .stowedHeight = 0.6f,
                     .mountSpacing = 0.3f});
    AddAttachPoints(b, {-0.7f, 0.5f, 2.5f}, {0, 1.25f, 4.4f}, {2.3f, -0.3f, -0.8f}, {3.6f, -0.25f, -1.5f});
}

}  // namespace content

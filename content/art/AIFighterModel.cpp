// The AI fighter: a long-nosed heavy fighter with its engines in separate nacelles under a
// flat centre body, a tail sting between them, and twin upright fins on the nacelles.
#include "content/art/AircraftDesigns.h"
#include "content/art/AircraftKit.h"
#include "content/art/Loft.h"
#include "content/art/MeshPrimitives.h"
#include "content/art/RingMesh.h"

namespace content {

using sf::Vec3;

// Pieces go to the builder by group name. "body" is given no colour here, so it keeps the
// builder's own paint. The fuselage, canopy and attach point numbers equal those of DesignSu35 but
// are typed separately, so a change to one does not reach the other.
void DesignAIFighter(ModelBuilder& b) {
    // Stations run from tail to nose, and the zero-sized first and last ones close the hull to a
    // point. The centre drops from 0.3 at the tail to 0.1 at z 6.5, so the sting rides high
    // between the nacelles.
    b.AddStatic("body", BuildLoft(SuperellipseProfile(12, 2.2f), {{-9.5f, {0, 0}, {0, 0.3f}},
                                                                  {-8.5f, {0.3f, 0.35f}, {0, 0.3f}},
                                                                  {-4.0f, {0.8f, 0.6f}, {0, 0.25f}},
                                                                  {0.0f, {1.0f, 0.7f}, {0, 0.2f}},
                                                                  {3.5f, {1.0f, 0.8f}, {0, 0.15f}},
                                                                  {6.5f, {0.75f, 0.7f}, {0, 0.1f}},
                                                                  {8.8f, {0.38f, 0.36f}},
                                                                  {10.0f, {0, 0}}}));
    AddCanopy(b, 4.0f, 7.2f, 0.45f, 0.6f, 0.75f);
    for (float side : {-1.0f, 1.0f}) {
        b.AddStatic("body", BuildLoft(CircleProfile(10), {{-6.5f, {0.55f, 0.55f}, {side * 1.15f, -0.35f}},
                                                          {0.0f, {0.6f, 0.6f}, {side * 1.15f, -0.35f}},
                                                          {2.5f, {0.55f, 0.5f}, {side * 1.15f, -0.35f}}}));
        // The plate spans z 2.525 to 2.575, just clear of the nacelle's front end at 2.5, so the
        // two faces never share a plane and flicker.
        b.AddStatic("intake", Transformed(BuildBox({0.9f, 0.8f, 0.05f}), sf::math::TRS({side * 1.15f, -0.35f, 2.55f}, sf::math::Identity, Vec3(1))));
        // At 0.8 long and centred on -6.9, the nozzle runs from -6.5, where the nacelle ends, back
        // to -7.3.
        b.AddStatic("metal", Transformed(BuildFrustum(0.55f, 0.5f, 0.8f, 10), sf::math::TRS({side * 1.15f, -0.35f, -6.9f}, sf::math::Identity, Vec3(1))));
    }
    b.SetGroupColor("intake", kDark);
    b.SetGroupColor("metal", kMetal);

    WingSpec wing;
    wing.panel = {5.5f, 1.2f, 5.6f, 42, 0.045f, 0};
    wing.root = {1.5f, 0.05f, 1.5f};
    wing.surfaceChord = 0.2f;
    // The two ranges must not overlap: the flap stops at 0.5 and the aileron starts at 0.55.
    wing.surfaces = {{"Flap", 0.05f, 0.5f}, {"Aileron", 0.55f, 0.95f}};
    AddWingPair(b, wing);

    WingSpec tail;
    tail.name = "Stabilator";
    tail.panel = {2.4f, 1.0f, 2.4f, 42, 0.04f, 0};
    tail.root = {1.9f, -0.2f, -5.0f};
    tail.allMoving = "Elevator";
    AddWingPair(b, tail);

    FinSpec fin;
    fin.panel = {3.0f, 1.1f, 3.2f, 42, 0.045f, 0, PanelSide::Up};
    fin.root = {1.65f, 0.15f, -3.2f};
    fin.rudderChord = 0.3f;
    AddFins(b, fin);

    // Each flame sits 0.1 behind its nozzle's end at -7.3 and repeats the nacelle's x and y, so
    // moving an engine means moving these too.
    AddFlamePoint(b, "tailFlame0", b.root(), {-1.15f, -0.35f, -7.4f});
    AddFlamePoint(b, "tailFlame1", b.root(), {1.15f, -0.35f, -7.4f});
    AddAttachPoints(b, {0.8f, 0.4f, 5.0f}, {0, 1.3f, 5.6f}, {2.8f, -0.3f, -0.5f}, {4.6f, -0.25f, -1.5f});
}

}  // namespace content

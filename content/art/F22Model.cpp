// The stealth air-superiority fighter: faceted chined body, diamond wings, canted fins, and
// flat thrust-vectoring nozzles with moving flaps above and below, and a belly bay whose
// doors open for the salvo.
#include "content/art/AircraftDesigns.h"
#include "content/art/AircraftKit.h"
#include "content/art/Loft.h"
#include "content/art/MeshPrimitives.h"
#include "content/art/RingMesh.h"

namespace content {

using sf::Vec3;

void DesignF22(ModelBuilder& b) {
    b.AddStatic("body", BuildLoft(ChineProfile(), {{-8.0f, {1.55f, 0.45f}},
                                                   {-6.5f, {1.7f, 0.55f}},
                                                   {-3.5f, {2.0f, 0.65f}},
                                                   {0.5f, {2.0f, 0.72f}},
                                                   {3.5f, {1.55f, 0.7f}, {0, 0.05f}},
                                                   {6.0f, {0.85f, 0.55f}, {0, 0.05f}},
                                                   {8.2f, {0.42f, 0.3f}},
                                                   {9.4f, {0, 0}, {0, -0.05f}}},
                                  {.smooth = false}));
    AddCanopy(b, 3.2f, 7.0f, 0.48f, 0.6f, 0.62f);
    for (float side : {-1.0f, 1.0f}) {
        // Slanted intake mouths on the body's sides.
        b.AddStatic("intake", BuildHexahedron({Vec3{side * 1.35f, -0.45f, 3.6f}, Vec3{side * 1.85f, -0.45f, 3.2f},
                                               Vec3{side * 1.35f, 0.35f, 3.5f}, Vec3{side * 1.8f, 0.3f, 3.1f},
                                               Vec3{side * 1.35f, -0.45f, 3.7f}, Vec3{side * 1.85f, -0.45f, 3.3f},
                                               Vec3{side * 1.35f, 0.35f, 3.6f}, Vec3{side * 1.8f, 0.3f, 3.2f}}));
    }
    b.SetGroupColor("intake", kDark);

    WingSpec wing;
    wing.panel = {7.2f, 1.4f, 5.2f, 42, 0.045f, -3};
    wing.root = {1.6f, 0, 2.2f};
    wing.slatChord = 0.12f;
    wing.surfaceChord = 0.2f;
    wing.slats = {{"Slat", 0.08f, 0.96f}};
    wing.surfaces = {{"Flap", 0.04f, 0.45f}, {"Aileron", 0.5f, 0.92f}};
    AddWingPair(b, wing);

    WingSpec tail;
    tail.name = "Stabilator";
    tail.panel = {2.9f, 1.0f, 2.5f, 42, 0.04f, 0};
    tail.root = {1.5f, 0, -5.4f};
    tail.allMoving = "Elevator";
    tail.pivotChord = 0.35f;
    AddWingPair(b, tail);

    FinSpec fin;
    fin.panel = {3.3f, 1.2f, 2.6f, 40, 0.045f, 0, PanelSide::Up};
    fin.root = {1.6f, 0.5f, -3.0f};
    fin.cant = 27;
    fin.rudderChord = 0.3f;
    fin.r0 = 0.05f;
    fin.r1 = 0.75f;
    AddFins(b, fin);

    AddVectoringNozzle(b, "left", {-0.68f, 0, -8.0f}, 1.0f, 0.55f, 0.8f, "tailFlame0");
    AddVectoringNozzle(b, "right", {0.68f, 0, -8.0f}, 1.0f, 0.55f, 0.8f, "tailFlame1");
    // The main bay between the intakes' ducts: its doors swing down and the salvo's four
    // missiles drop out on their launchers.
    AddWeaponBay(b, {.halfWidth = 0.72f, .z0 = -3.3f, .z1 = 0.9f, .doorY = -0.735f, .stowedHeight = 0.6f,
                     .mountSpacing = 0.36f});
    AddAttachPoints(b, {0.9f, 0.45f, 3.0f}, {0, 1.2f, 5.3f}, {2.2f, -0.4f, -0.5f}, {3.8f, -0.35f, -1.6f});
}

}  // namespace content

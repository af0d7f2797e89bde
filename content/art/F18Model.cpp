// The twin-tail carrier fighter: rounded body, leading-edge extensions, straight tapered
// wings, canted twin fins, two round nozzles.
#include "content/art/AircraftDesigns.h"
#include "content/art/AircraftKit.h"
#include "content/art/Loft.h"
#include "content/art/MeshPrimitives.h"
#include "content/art/RingMesh.h"

namespace content {

using sf::Vec3;

// Builds the aircraft by adding named pieces to the builder in one model space, with the nose
// towards +z and left at negative x. Fixed meshes go in under a group name, and the intake and
// metal groups then get their own colour, while wings, stabilators and fins are described by specs
// handed to the kit's helpers. Nozzles, flame points, special mounts and attach points sit at
// hand-set coordinates, so a change to the body's shape means moving them by hand too.
void DesignF18(ModelBuilder& b) {
    // Sections run from the tail to the nose; the last has zero size, which closes the nose to a
    // point.
    b.AddStatic("body", BuildLoft(SuperellipseProfile(12, 2.5f), {{-7.6f, {1.15f, 0.55f}},
                                                                  {-6.0f, {1.35f, 0.66f}},
                                                                  {-3.5f, {1.5f, 0.72f}},
                                                                  {-0.5f, {1.45f, 0.75f}},
                                                                  {2.0f, {1.1f, 0.78f}, {0, 0.05f}},
                                                                  {4.0f, {0.8f, 0.72f}, {0, 0.08f}},
                                                                  {5.8f, {0.62f, 0.58f}, {0, 0.05f}},
                                                                  {7.6f, {0.32f, 0.3f}},
                                                                  {8.6f, {0, 0}, {0, -0.05f}}}));
    AddCanopy(b, 2.2f, 5.4f, 0.45f, 0.55f, 0.7f);

    // Leading-edge extensions run from the nose's sides into the wing roots.
    WingPanelSpec lerx{5.0f, 0.6f, 0.95f, 74, 0.04f, 0, PanelSide::Right};
    for (float side : {-1.0f, 1.0f}) {
        // The scale stays 1, so the mirroring comes from the panel side and the sign of x
        // together; change both or neither.
        lerx.side = side > 0 ? PanelSide::Right : PanelSide::Left;
        b.AddStatic("body", Transformed(BuildWingPanel(lerx), sf::math::TRS({side * 0.75f, 0, 5.2f}, sf::math::Identity, Vec3(1))));
        // Intakes under them, dark inside.
        b.AddStatic("body", Transformed(BuildBox({0.55f, 0.7f, 2.3f}), sf::math::TRS({side * 1.25f, -0.45f, 0.65f}, sf::math::Identity, Vec3(1))));
        // The intake box ends at z 0.65 + 1.15 = 1.8, and this thin plate straddles that face,
        // standing 0.025 proud so the two surfaces don't coincide.
        b.AddStatic("intake", Transformed(BuildBox({0.45f, 0.6f, 0.05f}), sf::math::TRS({side * 1.25f, -0.45f, 1.8f}, sf::math::Identity, Vec3(1))));
    }
    b.SetGroupColor("intake", kDark);

    WingSpec wing;
    wing.panel = {4.2f, 1.6f, 5.0f, 26, 0.05f, -2};
    wing.root = {1.3f, 0, 0.9f};
    wing.slatChord = 0.15f;
    wing.surfaceChord = 0.26f;
    wing.slats = {{"Slat", 0.04f, 0.96f}};
    // The gap from 0.52 to 0.55 keeps the flap and aileron from meeting.
    wing.surfaces = {{"Flap", 0.02f, 0.52f}, {"Aileron", 0.55f, 0.95f}};
    AddWingPair(b, wing);

    WingSpec tail;
    tail.name = "Stabilator";
    tail.panel = {2.6f, 1.0f, 2.3f, 42, 0.04f, -3};
    tail.root = {1.35f, -0.05f, -5.0f};
    // The whole panel is the control surface here, so this spec lists no slats or surfaces.
    tail.allMoving = "Elevator";
    tail.pivotChord = 0.35f;
    AddWingPair(b, tail);

    FinSpec fin;
    fin.panel = {3.0f, 1.1f, 2.9f, 36, 0.045f, 0, PanelSide::Up};
    fin.root = {0.95f, 0.55f, -2.3f};
    fin.cant = 20;
    fin.rudderChord = 0.32f;
    fin.r0 = 0.08f;
    fin.r1 = 0.72f;
    AddFins(b, fin);

    for (auto [side, x] : {std::pair{"left", -0.62f}, std::pair{"right", 0.62f}}) {
        b.AddStatic("metal", Transformed(BuildFrustum(0.55f, 0.47f, 0.7f, 12), sf::math::TRS({x, -0.02f, -7.3f}, sf::math::Identity, Vec3(1))));
        AddNozzleRing(b, {std::string(side) + "Exhaust", {x, -0.02f, -7.6f}, 0.44f, 0.75f, 8});
    }
    b.SetGroupColor("metal", kMetal);
    // The flames share the nozzles' x and y, and z is the rings' -7.6 less 0.75; move them along
    // with the rings.
    AddFlamePoint(b, "tailFlame0", b.root(), {-0.62f, -0.02f, -8.35f});
    AddFlamePoint(b, "tailFlame1", b.root(), {0.62f, -0.02f, -8.35f});
    // No bay: the salvo hangs on racks under the body and wing roots.
    AddSpecialMounts(b, {{-1.95f, -0.7f, -0.4f}, {-0.65f, -0.7f, -2.0f}, {0.65f, -0.7f, -0.4f}, {1.95f, -0.7f, -2.0f}});
    AddAttachPoints(b, {0.15f, 0.35f, 7.0f}, {0, 1.15f, 4.4f}, {2.6f, -0.35f, -1.2f}, {4.4f, -0.3f, -1.9f});
}

}  // namespace content

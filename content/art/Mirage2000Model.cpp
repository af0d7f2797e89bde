// The tailless delta: a slim round body with half-moon intakes, one big delta wing with
// elevons, one tall fin, one nozzle.
#include "content/art/AircraftDesigns.h"
#include "content/art/AircraftKit.h"
#include "content/art/Loft.h"
#include "content/art/MeshPrimitives.h"
#include "content/art/RingMesh.h"

namespace content {

using sf::Vec3;

void DesignMirage2000(ModelBuilder& b) {
    // The zero scale at z = 8.4 closes the nose in a point, while the tail ring at z = -6 keeps
    // its radius of 0.62 and relies on the default start cap.
    b.AddStatic("body", BuildLoft(CircleProfile(12), {{-6.0f, {0.62f, 0.62f}},
                                                      {-5.0f, {0.75f, 0.75f}},
                                                      {-2.0f, {0.85f, 0.85f}},
                                                      {2.0f, {0.82f, 0.82f}},
                                                      {5.0f, {0.62f, 0.62f}, {0, 0.05f}},
                                                      {7.2f, {0.34f, 0.34f}},
                                                      {8.4f, {0, 0}}}));
    AddCanopy(b, 2.6f, 5.6f, 0.44f, 0.55f, 0.55f);
    // Everything placed in this loop is mirrored by the sign of x alone, so both sides share their
    // height and z.
    for (float side : {-1.0f, 1.0f}) {
        // Centred at z = 1.2 and 3.2 long, the duct runs from -0.4 to 2.8.
        b.AddStatic("body", Transformed(BuildFrustum(0.42f, 0.48f, 3.2f, 8), sf::math::TRS({side * 0.95f, -0.05f, 1.2f}, sf::math::Identity, Vec3(1))));
        // The cone's base lies at 3.0 - 0.25 = 2.75, sunk 0.05 into the duct so that no gap shows.
        // Its radius of 0.3 leaves a rim inside the duct's 0.48.
        b.AddStatic("intake", Transformed(BuildCone(0.3f, 0.5f, 8), sf::math::TRS({side * 0.95f, -0.05f, 3.0f}, sf::math::Identity, Vec3(1))));
    }
    b.SetGroupColor("intake", kDark);

    WingSpec wing;
    wing.panel = {8.4f, 0.6f, 3.9f, 58, 0.04f, -1};
    wing.root = {0.7f, -0.2f, 2.8f};
    wing.surfaceChord = 0.14f;
    wing.surfaces = {{"Elevon", 0.06f, 0.9f}};
    AddWingPair(b, wing);

    FinSpec fin;
    fin.panel = {4.0f, 1.0f, 2.5f, 55, 0.045f, 0, PanelSide::Up};
    fin.root = {0, 0.75f, -1.8f};
    fin.twin = false;
    fin.rudderChord = 0.3f;
    fin.r0 = 0.05f;
    fin.r1 = 0.6f;
    AddFins(b, fin);

    // The nozzle spans z = -6.75 to -5.95, so its front end reaches 0.05 into the body; the flame
    // point at -6.8 then sits just behind its rear. Move these together.
    b.AddStatic("metal", Transformed(BuildFrustum(0.58f, 0.5f, 0.8f, 12), sf::math::TRS({0, 0, -6.35f}, sf::math::Identity, Vec3(1))));
    b.SetGroupColor("metal", kMetal);
    AddFlamePoint(b, "tailFlame0", b.root(), {0, 0, -6.8f});
    AddAttachPoints(b, {0.5f, -0.3f, 3.5f}, {0, 1.1f, 4.3f}, {1.8f, -0.45f, -1.0f}, {3.0f, -0.4f, -2.2f});
}

}  // namespace content

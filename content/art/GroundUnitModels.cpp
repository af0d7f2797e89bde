/*
 * Builds simple vehicles and buildings out of boxes, cylinders and lofted or six-sided solids.
 * Each function starts a ModelBuilder, adds fixed meshes under group names, recolours the groups
 * that shouldn't wear the paint, and returns what Finish gives. Pieces that must move are added
 * with Part instead, each with its own pivot, and a barrel is made a child of its turret so that
 * it follows the turret's turn. Heights are worked out from y = 0, the ground for the land units
 * and buildings.
 */
#include "content/art/GroundUnitModels.h"

#include <cmath>

#include "content/art/AircraftKit.h"
#include "content/art/Loft.h"
#include "content/art/MeshPrimitives.h"
#include "content/art/ModelBuilder.h"
#include "content/art/RingMesh.h"

namespace content {
namespace {

using sf::Vec3;

// Places a mesh without scaling it, so the sizes given to the mesh builders are the final ones.
sf::Mat4 At(const Vec3& p, const sf::Quat& q = sf::math::Identity) { return sf::math::TRS(p, q, Vec3(1)); }
// Round solids run along z; wheels run along x.
const sf::Quat kSideways = glm::angleAxis(sf::math::Pi * 0.5f, Vec3(0, 1, 0));
// The negative turn about x takes +z to +y.
const sf::Quat kUpright = glm::angleAxis(-sf::math::Pi * 0.5f, Vec3(1, 0, 0));

}  // namespace

sf::SceneObject* BuildTankModel(sf::World& world, sf::SceneObject* parent, const sf::Color& paint) {
    ModelBuilder b(world, "Tank", parent, paint);
    // The hull's front plate slopes back.
    b.AddStatic("body", BuildHexahedron({Vec3{-1.6f, 0.5f, -3.3f}, Vec3{1.6f, 0.5f, -3.3f}, Vec3{-1.6f, 1.6f, -3.2f},
                                         Vec3{1.6f, 1.6f, -3.2f}, Vec3{-1.6f, 0.5f, 3.0f}, Vec3{1.6f, 0.5f, 3.0f},
                                         Vec3{-1.6f, 1.6f, 2.2f}, Vec3{1.6f, 1.6f, 2.2f}}));
    // Each track box is 1.0 high and centred at y 0.5, so it rests on the ground while the hull's
    // underside stays 0.5 clear of it.
    for (float x : {-1.55f, 1.55f}) {
        b.AddStatic("tracks", Transformed(BuildBox({0.7f, 1.0f, 6.6f}), At({x, 0.5f, -0.1f})));
    }
    b.SetGroupColor("tracks", kDark);
    // The mesh has its base at y 0 and the part sits at y 1.6, the hull's top, so the turret turns
    // flat on the deck.
    sf::SceneObject* turret = b.Part("turret", b.root(),
                                     BuildHexahedron({Vec3{-1.2f, 0, -1.6f}, Vec3{1.2f, 0, -1.6f}, Vec3{-1.0f, 0.8f, -1.5f},
                                                      Vec3{1.0f, 0.8f, -1.5f}, Vec3{-1.1f, 0, 1.4f}, Vec3{1.1f, 0, 1.4f},
                                                      Vec3{-0.7f, 0.8f, 1.0f}, Vec3{0.7f, 0.8f, 1.0f}}),
                                     "body", {0, 1.6f, -0.3f});
    // Shifting the cylinder by half its length, 2.1 of 4.2, puts its rear end at the part's
    // origin, so the barrel lifts about that end and not its middle. The pivot lies on the
    // turret's sloping front, which is at z 1.2 at height 0.4.
    b.Part("barrel", turret, Transformed(BuildCylinder(0.12f, 4.2f, 8), At({0, 0, 2.1f})), "body", {0, 0.4f, 1.2f});
    return b.Finish();
}

sf::SceneObject* BuildTruckModel(sf::World& world, sf::SceneObject* parent, const sf::Color& paint) {
    ModelBuilder b(world, "Truck", parent, paint);
    b.AddStatic("body", Transformed(BuildBox({2.3f, 1.9f, 1.9f}), At({0, 1.75f, 2.4f})));   // cab
    b.AddStatic("body", Transformed(BuildBox({2.4f, 1.8f, 4.4f}), At({0, 2.0f, -1.1f})));   // cargo box
    b.AddStatic("body", Transformed(BuildBox({2.2f, 0.3f, 7.0f}), At({0, 0.85f, 0.2f})));   // chassis
    // The cab's front face is at z 2.4 + 0.95 = 3.35; the pane's centre is just beyond it so the
    // glass shows.
    b.AddStatic("glass", Transformed(BuildBox({2.0f, 0.7f, 0.05f}), At({0, 2.2f, 3.36f})));
    b.SetGroupColor("glass", kGlass);
    // Ten-sided wheels: their flats, not their corners, rest on the ground.
    const float axle = 0.5f * std::cos(sf::math::Pi / 10);
    // The axle height comes to 0.5 * cos(18 degrees), about 0.476, rather than the full radius of
    // 0.5.
    for (float z : {2.4f, -0.6f, -2.3f}) {
        for (float x : {-1.05f, 1.05f}) b.AddStatic("wheels", Transformed(BuildCylinder(0.5f, 0.4f, 10), At({x, axle, z}, kSideways)));
    }
    b.SetGroupColor("wheels", kDark);
    return b.Finish();
}

sf::SceneObject* BuildShipModel(sf::World& world, sf::SceneObject* parent, const sf::Color& paint) {
    ModelBuilder b(world, "Ship", parent, paint);
    // A hull: flat deck, flared sides, a keel line; narrowing to a sharp bow.
    const Profile hull{{1, 1}, {-1, 1}, {-0.85f, -0.2f}, {-0.35f, -0.9f}, {0.35f, -0.9f}, {0.85f, -0.2f}};
    // Each section scales the unit profile and then shifts it up, so the deck is at offset plus
    // half height: 1.6 + 2.6 = 4.2 at the stern and 2.1 + 3.4 = 5.5 at the bow. Smoothing is off
    // to keep the deck's edge hard.
    b.AddStatic("body", BuildLoft(hull, {{-30, {4.6f, 2.6f}, {0, 1.6f}},
                                         {-18, {5.2f, 2.8f}, {0, 1.6f}},
                                         {10, {5.0f, 3.0f}, {0, 1.7f}},
                                         {24, {2.6f, 3.2f}, {0, 1.9f}},
                                         {32, {0.15f, 3.4f}, {0, 2.1f}}},
                                  {.smooth = false}));
    b.AddStatic("superstructure", Transformed(BuildBox({6.0f, 4.0f, 12.0f}), At({0, 6.6f, -6.0f})));
    b.AddStatic("superstructure", Transformed(BuildBox({4.0f, 3.0f, 5.0f}), At({0, 10.0f, -4.0f})));
    b.AddStatic("superstructure", Transformed(BuildCylinder(0.3f, 10.0f, 6), At({0, 16.0f, -5.0f}, kUpright)));
    b.SetGroupColor("superstructure", {0.62f, 0.65f, 0.68f, 1});
    // The deck is about 4.8 high at z 14, and the drum's base, 5.4 - 0.7 = 4.7, sinks slightly
    // into it so no gap shows.
    sf::SceneObject* turret = b.Part("turret", b.root(), Transformed(BuildCylinder(1.6f, 1.4f, 10), At({0, 0, 0}, kUpright)),
                                     "body", {0, 5.4f, 14.0f});
    b.Part("barrel", turret, Transformed(BuildCylinder(0.15f, 5.0f, 6), At({0, 0, 2.5f})), "body", {0, 0.3f, 1.0f});
    return b.Finish();
}

sf::SceneObject* BuildBuildingModel(sf::World& world, const Vec3& size, sf::SceneObject* parent, const sf::Color& paint) {
    ModelBuilder b(world, "Building", parent, paint);
    b.AddStatic("body", Transformed(BuildBox(size), At({0, size.y * 0.5f, 0})));
    // The slab overhangs the walls by 0.2 on each side and makes the whole building 0.5 taller
    // than size.y.
    b.AddStatic("roof", Transformed(BuildBox({size.x + 0.4f, 0.5f, size.z + 0.4f}), At({0, size.y + 0.25f, 0})));
    b.SetGroupColor("roof", {0.35f, 0.33f, 0.32f, 1});
    // A band of dark windows on each long side, one a floor.
    const int floors = std::max(1, static_cast<int>(size.y / 3.5f));
    // A height of 10 gives two floors, with windows centred at 2.0 and 5.5.
    for (int f = 0; f < floors; ++f) {
        const float y = 2.0f + static_cast<float>(f) * 3.5f;
        // This stops the loop only for buildings lower than 3, where the minimum of one floor
        // would put a window too near the roof; they get none.
        if (y + 1 > size.y) break;
        for (float side : {-1.0f, 1.0f}) {
            // The windows go on the two z faces whichever side is longer. Each band reaches 0.01
            // into the wall and stands 0.09 out of it.
            b.AddStatic("windows", Transformed(BuildBox({size.x * 0.8f, 1.2f, 0.1f}), At({0, y, side * (size.z * 0.5f + 0.04f)})));
        }
    }
    b.SetGroupColor("windows", kGlass);
    return b.Finish();
}

}  // namespace content

/*
 * Assembles a missile from simple meshes placed along the z axis, gathers them by group in a model
 * builder, colours the glass and metal groups, and returns the finished object.
 */
#include "content/art/WeaponModels.h"

#include "content/art/AircraftKit.h"
#include "content/art/Loft.h"
#include "content/art/MeshPrimitives.h"
#include "content/art/ModelBuilder.h"
#include "content/art/RingMesh.h"

namespace content {

using sf::Vec3;

sf::SceneObject* BuildMissileModel(sf::World& world, sf::SceneObject* parent, const sf::Color& paint) {
    // A 3 m missile, 0.16 m across: an ogive nose, a long tube, cruciform fins fore and aft.
    ModelBuilder b(world, "Missile", parent, paint);
    const float r = 0.08f;
    b.AddStatic("body", BuildLoft(CircleProfile(8), {{-1.5f, {r * 0.8f, r * 0.8f}},
                                                     {-1.3f, {r, r}},
                                                     {0.9f, {r, r}},
                                                     {1.3f, {r * 0.6f, r * 0.6f}},
                                                     {1.5f, {0, 0}}}));
    // The body has narrowed to about 0.019 m here, so the 0.044 m glass ball bulges through it,
    // with the nose point still showing ahead.
    b.AddStatic("seeker", Transformed(BuildSphere(r * 0.55f, 6, 4), sf::math::TRS({0, 0, 1.42f}, sf::math::Identity, Vec3(1))));
    b.SetGroupColor("seeker", kGlass);
    for (int k = 0; k < 4; ++k) {
        // Rolls of 45, 135, 225 and 315 degrees set the fins in an X.
        const sf::Quat roll = glm::angleAxis(sf::math::Pi * 0.5f * static_cast<float>(k) + sf::math::Pi * 0.25f, Vec3(0, 0, 1));
        // Applied right to left: the fin moves out to the skin, then rolls about the axis, then
        // slides aft. Rolling first would push all four fins the same way.
        const sf::Mat4 aft = sf::math::TRS({0, 0, -1.05f}, roll, Vec3(1)) * sf::math::TRS({r, 0, 0}, sf::math::Identity, Vec3(1));
        const sf::Mat4 fore = sf::math::TRS({0, 0, 0.75f}, roll, Vec3(1)) * sf::math::TRS({r, 0, 0}, sf::math::Identity, Vec3(1));
        // One chord step gives a three-point section, the fewest a ring allows: a sharp front and
        // two points at the back.
        b.AddStatic("body", Transformed(BuildWingPanel({0.4f, 0.18f, 0.2f, 45, 0.06f, 0, PanelSide::Right}, 1), aft));
        b.AddStatic("body", Transformed(BuildWingPanel({0.2f, 0.08f, 0.08f, 50, 0.06f, 0, PanelSide::Right}, 1), fore));
    }
    b.AddStatic("metal", Transformed(BuildFrustum(r * 0.8f, r * 0.65f, 0.08f, 8), sf::math::TRS({0, 0, -1.54f}, sf::math::Identity, Vec3(1))));
    b.SetGroupColor("metal", kMetal);
    AddFlamePoint(b, "tailFlame0", b.root(), {0, 0, -1.6f});
    return b.Finish();
}

}  // namespace content

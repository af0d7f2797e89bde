/*
 * Builds a missile model from static pieces along the z axis, nose towards +z, and returns its
 * root. One radius drives the round cross-sections, but positions along the axis are typed in
 * place, so lengthening the body also means moving the nose, nozzle and flame point. Pieces
 * sharing a group share a colour, and "body" takes the caller's paint. Finish comes last, once the
 * pieces, colours and flame point are in.
 */
#include "content/art/AamMissileModel.h"

#include "content/art/AircraftKit.h"
#include "content/art/Loft.h"
#include "content/art/MeshPrimitives.h"
#include "content/art/ModelBuilder.h"
#include "content/art/RingMesh.h"

namespace content {

using sf::Vec3;

namespace {
const sf::Color kBand{0.95f, 0.78f, 0.12f, 1};
}

sf::SceneObject* BuildSpecialMissileModel(sf::World& world, sf::SceneObject* parent, const sf::Color& paint) {
    // 3.8 m long and 0.24 m across; a blunt radome and a boat-tailed aft body.
    ModelBuilder b(world, "SpecialMissile", parent, paint);
    const float r = 0.12f;
    b.AddStatic("body", BuildLoft(CircleProfile(8), {{-1.9f, {r * 0.7f, r * 0.7f}},
                                                     {-1.6f, {r, r}},
                                                     {1.25f, {r, r}}}));
    // The first station repeats the body's last one, z 1.25 at full radius, so the separately
    // coloured nose meets it without a step.
    b.AddStatic("nose", BuildLoft(CircleProfile(8), {{1.25f, {r, r}},
                                                     {1.7f, {r * 0.75f, r * 0.75f}},
                                                     {1.9f, {r * 0.3f, r * 0.3f}},
                                                     {1.93f, {0, 0}}}));
    b.SetGroupColor("nose", kDark);
    // Four percent wider than the body, so the band shows instead of lying in the skin; it covers
    // z 1.03 to 1.17, short of the nose joint.
    b.AddStatic("band", Transformed(BuildCylinder(r * 1.04f, 0.14f, 8), sf::math::TRS({0, 0, 1.1f}, sf::math::Identity, Vec3(1))));
    b.SetGroupColor("band", kBand);
    for (int k = 0; k < 4; ++k) {
        // The quarter turns start at 45 degrees, giving 45, 135, 225 and 315: an X, with each tail
        // fin in line with a strake.
        const sf::Quat roll = glm::angleAxis(sf::math::Pi * 0.5f * static_cast<float>(k) + sf::math::Pi * 0.25f, Vec3(0, 0, 1));
        // Read right to left: the panel first moves out to the skin, then rolls about the axis.
        // Rolling first would push all four out along the same +x.
        const sf::Mat4 strake = sf::math::TRS({0, 0, 0.9f}, roll, Vec3(1)) * sf::math::TRS({r, 0, 0}, sf::math::Identity, Vec3(1));
        const sf::Mat4 tail = sf::math::TRS({0, 0, -1.35f}, roll, Vec3(1)) * sf::math::TRS({r, 0, 0}, sf::math::Identity, Vec3(1));
        // Long, low strakes along the middle of the body and broad clipped fins at the tail.
        b.AddStatic("body", Transformed(BuildWingPanel({1.5f, 1.1f, 0.1f, 70, 0.05f, 0, PanelSide::Right}, 1), strake));
        b.AddStatic("fins", Transformed(BuildWingPanel({0.5f, 0.32f, 0.28f, 35, 0.06f, 0, PanelSide::Right}, 1), tail));
    }
    b.SetGroupColor("fins", kDark);
    b.AddStatic("metal", Transformed(BuildFrustum(r * 0.7f, r * 0.55f, 0.1f, 8), sf::math::TRS({0, 0, -1.95f}, sf::math::Identity, Vec3(1))));
    b.SetGroupColor("metal", kMetal);
    AddFlamePoint(b, "tailFlame0", b.root(), {0, 0, -2.0f});
    return b.Finish();
}

}  // namespace content

/*
 * Builds the ground units, the ship and the missile and checks their meshes, triangle counts,
 * sizes and named parts against a table of cases. A shared helper measures each model's box in
 * world space from the transformed vertices. The last test uses that same box to show that the
 * tank's barrel is carried round by its turret.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/art/GroundUnitModels.h"
#include "content/art/MeshChecks.h"
#include "content/art/ModelTree.h"
#include "content/art/WeaponModels.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace content {
namespace {

using sf::Vec3;

// Goes through every vertex rather than turning each mesh's box, so the result stays tight for
// rotated parts. A model without vertices gives the default bounds.
sf::Bounds WorldBounds(sf::SceneObject& model) {
    sf::Bounds b;
    bool first = true;
    for (sf::MeshRenderer* part : model.GetComponentsInChildren<sf::MeshRenderer>()) {
        const sf::Mat4 m = part->transform().localToWorldMatrix();
        for (const Vec3& p : part->mesh->data().positions) {
            const Vec3 w = sf::math::TransformPoint(m, p);
            if (first) b = {w, Vec3(0)};
            first = false;
            b.Encapsulate(w);
        }
    }
    return b;
}

TEST(UnitModels, AreSmallWellFormedModelsStandingOnTheGround) {
    struct Case {
        const char* name;
        std::function<sf::SceneObject*(sf::World&)> build;
        Vec3 minSize, maxSize;
        std::vector<const char*> parts;  // named moving parts
    };
    // Sizes are listed as x, y, z, so length comes last. The building is asked for 12 by 10 by 8
    // and may come out up to one unit larger along an axis, but not smaller.
    const Case cases[] = {
        {"Tank", [](sf::World& w) { return BuildTankModel(w); }, {3, 2, 6}, {4, 3.5f, 10}, {"turret", "barrel"}},
        {"Truck", [](sf::World& w) { return BuildTruckModel(w); }, {2, 2.5f, 6}, {3, 3.5f, 8}, {}},
        {"Ship", [](sf::World& w) { return BuildShipModel(w); }, {9, 15, 55}, {12, 25, 70}, {"turret", "barrel"}},
        {"Building", [](sf::World& w) { return BuildBuildingModel(w, {12, 10, 8}); }, {12, 10, 8}, {13, 11, 9}, {}},
        {"Missile", [](sf::World& w) { return BuildMissileModel(w); }, {0.3f, 0.3f, 3}, {0.8f, 0.8f, 3.3f}, {"tailFlame0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sf::test::TestWorld t;
        sf::SceneObject* model = c.build(t.world());
        EXPECT_EQ(model->name(), c.name);
        EXPECT_LE(ModelTriangleCount(*model), 600u);
        for (sf::MeshRenderer* part : model->GetComponentsInChildren<sf::MeshRenderer>()) {
            EXPECT_TRUE(test::WellFormed(part->mesh->data())) << part->object().name();
            EXPECT_TRUE(test::FacesAgreeWithNormals(part->mesh->data())) << part->object().name();
        }
        const sf::Bounds b = WorldBounds(*model);
        const Vec3 size = b.extents * 2.0f;
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(size[k], c.minSize[k]) << "axis " << k;
            EXPECT_LE(size[k], c.maxSize[k]) << "axis " << k;
        }
        // The ship and the missile are left out, as they need not have their lowest point at the
        // origin; the others must neither float nor sink when placed at ground height.
        if (std::string(c.name) != "Ship" && std::string(c.name) != "Missile") {
            EXPECT_NEAR(b.min().y, 0, 0.01f) << "stands on its origin";
        }
        for (const char* name : c.parts) EXPECT_NE(FindPart(*model, name), nullptr) << name;
    }
}

TEST(UnitModels, TheTankBarrelFollowsItsTurret) {
    sf::test::TestWorld t;
    sf::SceneObject* tank = BuildTankModel(t.world());
    sf::Transform* turret = FindPart(*tank, "turret");
    sf::Transform* barrel = FindPart(*tank, "barrel");
    ASSERT_TRUE(turret && barrel);
    EXPECT_GT(glm::dot(barrel->forward(), sf::math::Forward), 0.99f);
    // A quarter turn about y takes +z to +x. Only the turret is turned, so the barrel can point
    // right only if it hangs below the turret in the tree.
    turret->SetLocalEulerAngles({0, 90, 0});
    EXPECT_GT(glm::dot(barrel->forward(), sf::math::Right), 0.99f) << "turning the turret right swings the barrel";
    // Measured after the turn, since the box is not kept up to date with the model.
    const sf::Bounds b = WorldBounds(*tank);
    // The tank is at most 4 wide at rest, about 2 to each side, so only the swung barrel can reach
    // past 3.5.
    EXPECT_GT(b.max().x, 3.5f) << "the barrel reaches out to the side";
}

}  // namespace
}  // namespace content

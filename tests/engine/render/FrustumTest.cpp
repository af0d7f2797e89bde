/*
 * Checks which boxes and points a view volume keeps, and how large an axis-aligned box must grow
 * to hold a turned one.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Frustum.h"

namespace sf {
namespace {

TEST(Frustum, KeepsBoxesThatTouchTheViewAndDropsTheRest) {
    // Looking along +z from the origin, 90 degrees wide and high, 1 to 100 m.
    const Frustum f = Frustum::FromMatrix(glm::perspectiveLH_NO(90 * math::Deg2Rad, 1.0f, 1.0f, 100.0f));
    // A box is a centre and half sizes. With 90 degrees the view is as wide to each side as it is
    // deep: at z = 20 it ends at x = -20, so the box at -24 reaches in to -19, while the one at
    // -40 stops at -35.
    const struct {
        const char* name;
        Bounds box;
        bool visible;
    } cases[] = {
        {"ahead", {{0, 0, 50}, {1, 1, 1}}, true},
        {"behind", {{0, 0, -5}, {1, 1, 1}}, false},
        {"beyond the far plane", {{0, 0, 120}, {5, 5, 5}}, false},
        {"straddling the far plane", {{0, 0, 100}, {5, 5, 5}}, true},
        {"off to the left", {{-40, 0, 20}, {5, 5, 5}}, false},
        {"poking in from the left", {{-24, 0, 20}, {5, 5, 5}}, true},
        {"above", {{0, 60, 30}, {2, 2, 2}}, false},
        {"around the camera", {{0, 0, 0}, {10, 10, 10}}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(f.Intersects(c.box), c.visible) << c.name;
    EXPECT_TRUE(f.Contains({0, 0, 10}));
    // The near plane is at 1, so a point at 0.5 is outside.
    EXPECT_FALSE(f.Contains({0, 0, 0.5f}));
}

TEST(Frustum, TransformBoundsCoversTheTurnedBox) {
    const Bounds unit{{0, 0, 0}, {1, 1, 1}};
    const Mat4 m = math::TRS({5, 0, 0}, math::Euler(0, 45, 0), Vec3(2));
    const Bounds b = TransformBounds(unit, m);
    // Scaled by 2 and turned 45 degrees about y, a corner reaches 2 * cos 45 + 2 * sin 45 = 2.83
    // along x and z. The height stays 2.
    EXPECT_NEAR(b.center.x, 5, 1e-5f);
    EXPECT_NEAR(b.extents.x, 2 * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.extents.y, 2, 1e-5f);
    EXPECT_NEAR(b.extents.z, 2 * std::sqrt(2.0f), 1e-4f);
}

}  // namespace
}  // namespace sf

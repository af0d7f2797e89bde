#include <gtest/gtest.h>

#include "content/art/AamMissileModel.h"
#include "content/art/WeaponModels.h"
#include "engine/render/Light.h"
#include "render/RenderTestSupport.h"

namespace sf::test {
namespace {

// Seen side on, as under a wing: is this pixel the missile's light grey or the special red?
bool Greyish(const Color& c) { return c.r > 0.35f && std::fabs(c.r - c.g) < 0.08f && std::fabs(c.g - c.b) < 0.08f; }
bool Reddish(const Color& c) { return c.r > 0.25f && c.r > c.g * 2.0f && c.r > c.b * 2.0f; }

TEST(MissileModelsRender, ThePlayerTellsTheSpecialMissileFromTheGeneralByColourAndLength) {
    RenderWorld rw(Api::GL, 320, 240);
    World& w = *rw.world;
    rw.renderer().settings().ambientColor = {0.35f, 0.35f, 0.35f, 1};
    rw.renderer().settings().fog.enabled = false;
    SceneObject* sun = w.CreateObject("Sun");
    sun->transform().SetForward(Vec3(1, -0.5f, 0.2f));
    sun->AddComponent<Light>();

    // Both nose forward along +z, one above the other, the camera to their left looking right.
    content::BuildMissileModel(w)->transform().SetPosition({0, 0.45f, 0});
    content::BuildSpecialMissileModel(w)->transform().SetPosition({0, -0.45f, 0});
    Camera* camera = rw.AddCamera({-6, 0, 0}, math::LookRotation(math::Right));
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = {0, 0, 0.2f, 1};
    const Image shot = rw.Frame(2);

    // Rows through each body; how far along they reach and which colour they show.
    int greyInTop = 0, redInTop = 0, greyInBottom = 0, redInBottom = 0;
    int topFirst = shot.width, topLast = -1, bottomFirst = shot.width, bottomLast = -1;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const Color c = shot.GetPixel(x, y);
            const bool model = c.b < 0.15f || c.r > 0.1f || c.g > 0.1f;
            if (!model) continue;
            const bool top = y < shot.height / 2;
            if (top) {
                greyInTop += Greyish(c);
                redInTop += Reddish(c);
                topFirst = std::min(topFirst, x);
                topLast = std::max(topLast, x);
            } else {
                greyInBottom += Greyish(c);
                redInBottom += Reddish(c);
                bottomFirst = std::min(bottomFirst, x);
                bottomLast = std::max(bottomLast, x);
            }
        }
    }
    EXPECT_GT(greyInTop, 300) << "the general missile is light grey";
    EXPECT_LT(redInTop, greyInTop / 20);
    EXPECT_GT(redInBottom, 300) << "the special missile is red";
    EXPECT_LT(greyInBottom, redInBottom / 4);
    EXPECT_GT(bottomLast - bottomFirst, (topLast - topFirst) * 11 / 10) << "and longer";
}

}  // namespace
}  // namespace sf::test

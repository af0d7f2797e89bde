// Cameras as a player sees their work: render textures shown on screen, viewport
// rectangles, depth order and culling masks.
#include <gtest/gtest.h>

#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

constexpr int kMapLayer = 8;
const Color kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1}, kBlack{0, 0, 0, 1};

// An orthographic camera looks at a map on its own layer (a green square, a red marker
// near its top) and draws it into a render texture; the main camera, which does not see
// that layer, looks at a quad showing the texture.
TEST(RenderTextureCamera, OrthographicPictureShowsUprightOnAQuad) {
    RenderWorld rw(Api::GL, 200, 200);
    World& w = *rw.world;
    auto target = std::make_shared<RenderTexture>(64, 64);

    AddMesh(w, Quad(4), Unlit(kGreen), {100, 0, 0}, kMapLayer);
    AddMesh(w, Quad(1), Unlit(kRed), {100, 3.5f, -0.5f}, kMapLayer);
    Camera* map = rw.AddCamera({100, 0, -10});
    map->SetOrthographic(true);
    map->orthographicSize = 5;
    map->clearFlags = CameraClear::SolidColor;
    map->backgroundColor = kBlue;
    map->cullingMask = 1u << kMapLayer;
    map->targetTexture = target;
    map->depth = -1;

    auto screenMaterial = Unlit({1, 1, 1, 1});
    screenMaterial->SetMainTexture(target->texture());
    AddMesh(w, Quad(2), screenMaterial, {0, 0, 0});
    Camera* main = rw.AddCamera({0, 0, -3});
    main->clearFlags = CameraClear::SolidColor;
    main->backgroundColor = kBlack;
    main->cullingMask = ~(1u << kMapLayer);

    const Image frame = rw.Frame(2);
    // A point of the screen quad, by its texture coordinates (v from the top).
    auto onQuad = [&](float u, float v) { return AtScreen(frame, main->WorldToScreenPoint({-1 + 2 * u, 1 - 2 * v, 0})); };
    EXPECT_TRUE(Near(onQuad(0.5f, 0.5f), kGreen));
    EXPECT_TRUE(Near(onQuad(0.5f, 0.15f), kRed)) << "the marker at the map's top shows at the quad's top";
    EXPECT_TRUE(Near(onQuad(0.5f, 0.85f), kBlue)) << "below the square only the map camera's clear colour";
    EXPECT_TRUE(Near(onQuad(0.05f, 0.05f), kBlue));
    EXPECT_TRUE(Near(At(frame, 5, 5), kBlack)) << "outside the quad: the main camera's clear colour";

    // The texture itself, read back: the marker's rows are at its top.
    const Image picture = rw.renderer().ReadPixels(*target);
    EXPECT_TRUE(Near(At(picture, 32, 6), kRed));
    EXPECT_TRUE(Near(At(picture, 32, 58), kBlue));
}

struct ViewportCase {
    const char* name;
    float leftDepth, rightDepth;
    Color expectLeft, expectRight;
};

// One camera fills the screen with red; another covers the right half with green. The one
// with the greater depth draws last.
class CameraViewports : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(CameraViewports, LaterCamerasDrawOverEarlierOnesInsideTheirRectangle) {
    const ViewportCase& c = GetParam();
    RenderWorld rw(Api::GL, 100, 60);
    Camera* full = rw.AddCamera({0, 0, 0});
    full->clearFlags = CameraClear::SolidColor;
    full->backgroundColor = kRed;
    full->depth = c.leftDepth;
    Camera* half = rw.AddCamera({0, 0, 0});
    half->clearFlags = CameraClear::SolidColor;
    half->backgroundColor = kGreen;
    half->rect = {0.5f, 0, 0.5f, 1};
    half->depth = c.rightDepth;
    const Image frame = rw.Frame();
    EXPECT_TRUE(Near(Mean(frame, 2, 2, 45, 57), c.expectLeft));
    EXPECT_TRUE(Near(Mean(frame, 55, 2, 97, 57), c.expectRight));
}

INSTANTIATE_TEST_SUITE_P(Order, CameraViewports,
                         ::testing::Values(ViewportCase{"HalfDrawsLast", 0, 1, kRed, kGreen},
                                           ViewportCase{"FullDrawsLast", 1, 0, kRed, kRed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraCulling, ObjectsOutsideTheMaskOrTheViewAreNotDrawn) {
    RenderWorld rw(Api::GL, 80, 80);
    World& w = *rw.world;
    AddMesh(w, Quad(2), Unlit(kGreen), {0, 0, 5}, 0);
    AddMesh(w, Quad(2), Unlit(kRed), {0, 0, 4}, 3);    // in front, but on a layer the camera skips
    AddMesh(w, Quad(2), Unlit(kBlue), {0, 0, -5}, 0);  // behind the camera
    Camera* cam = rw.AddCamera({0, 0, 0});
    cam->clearFlags = CameraClear::SolidColor;
    cam->backgroundColor = kBlack;
    cam->cullingMask = ~(1u << 3);
    const Image frame = rw.Frame();
    EXPECT_TRUE(Near(At(frame, 40, 40), kGreen));
    EXPECT_EQ(rw.renderer().stats().drawCalls, 1) << "only the green quad reaches the GPU";
}

TEST(CameraProjection, WorldToScreenPointMatchesWhereThingsAreDrawn) {
    RenderWorld rw(Api::GL, 160, 100);
    World& w = *rw.world;
    Camera* cam = rw.AddCamera({0, 2, -10}, math::Euler(10, 20, 0));
    cam->clearFlags = CameraClear::SolidColor;
    cam->backgroundColor = kBlack;
    const Vec3 spot{3, 1, 6};
    SceneObject* o = AddMesh(w, Quad(0.6f), Unlit(kGreen), spot);
    o->transform().SetRotation(cam->transform().rotation());  // faces the camera
    const Image frame = rw.Frame();
    const Vec3 screen = cam->WorldToScreenPoint(spot);
    EXPECT_TRUE(Near(AtScreen(frame, screen), kGreen));
    EXPECT_TRUE(Near(AtScreen(frame, screen + Vec3(12, 0, 0)), kBlack));
    EXPECT_TRUE(Near(AtScreen(frame, screen + Vec3(0, 12, 0)), kBlack));
}

}  // namespace
}  // namespace sf::test

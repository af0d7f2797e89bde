// Canvases drawn by the renderer: the screen overlay in sorting order, masks, text from the
// atlas, and world-space canvases seen through a camera behind nearer scenery.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "content/art/ProceduralImages.h"

#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "render/RenderTestSupport.h"

namespace sf {
namespace {

using test::At;
using test::Near;
using test::RenderWorld;

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

// Pixels of a 160 x 120 capture (rows from the top) at a screen point (origin bottom-left).
Color Pixel(const Image& frame, float x, float y) { return At(frame, x, 119 - y); }

UiImage* Box(SceneObject& parent, Vec2 size, Vec2 centre, Color color) {
    UiImage* image = ui::CreateImage(parent, "box", size, color);
    image->GetComponent<UiRect>()->SetAnchoredPosition(centre);
    return image;
}

TEST(UiRender, OverlayCanvasesDrawOverTheSceneInSortingOrder) {
    RenderWorld rw(test::Api::GL, 160, 120);
    World& w = *rw.world;
    UiCanvas* back = ui::CreateCanvas(w, "Back");
    UiCanvas* front = ui::CreateCanvas(w, "Front");
    front->SetSortingOrder(5);
    back->SetSortingOrder(1);
    Box(back->object(), {60, 40}, {-20, 0}, kRed);    // pixels 30-90 by 40-80
    Box(front->object(), {40, 40}, {20, 0}, kGreen);  // pixels 80-120 by 40-80
    auto* faded = ui::CreateElement(front->object(), "faded", {20, 20}, {-60, 40});  // 10-30 by 90-110
    faded->AddComponent<UiCanvasGroup>()->alpha = 0.5f;
    Box(*faded, {20, 20}, {0, 0}, {1, 1, 1, 1});
    const Image frame = rw.Frame(2);

    EXPECT_TRUE(Near(Pixel(frame, 50, 60), kRed));
    EXPECT_TRUE(Near(Pixel(frame, 85, 60), kGreen)) << "the higher sorting order on top";
    EXPECT_TRUE(Near(Pixel(frame, 100, 60), kGreen));
    EXPECT_TRUE(Near(Pixel(frame, 20, 100), {0.5f, 0.5f, 0.5f, 1}, 0.02f)) << "half transparent over black";
    EXPECT_TRUE(Near(Pixel(frame, 140, 100), kBlack));
}

TEST(UiRender, MasksCutAndTextShowsItsGlyphs) {
    RenderWorld rw(test::Api::GLES, 160, 120);
    World& w = *rw.world;
    UiCanvas* canvas = ui::CreateCanvas(w, "HUD");
    auto* window = ui::CreateElement(canvas->object(), "window", {40, 40}, {-40, 0});  // 20-60 by 40-80
    window->AddComponent<UiMask>();
    Box(*window, {100, 20}, {0, 0}, kBlue);
    UiText* ammo = ui::CreateText(canvas->object(), "ammo", "\u221E", 48, {1, 1, 1, 1});
    ammo->GetComponent<UiRect>()->SetSizeDelta({60, 60});
    ammo->GetComponent<UiRect>()->SetAnchoredPosition({40, 0});  // 90-150 by 30-90
    ammo->SetAlignment(UiHAlign::Center, UiVAlign::Middle);
    const Image frame = rw.Frame(2);

    EXPECT_TRUE(Near(Pixel(frame, 40, 60), kBlue));
    EXPECT_TRUE(Near(Pixel(frame, 15, 60), kBlack)) << "cut off left of the mask";
    EXPECT_TRUE(Near(Pixel(frame, 70, 60), kBlack)) << "and right of it";
    int lit = 0;
    for (int y = 30; y < 90; ++y)
        for (int x = 90; x < 150; ++x) lit += Pixel(frame, float(x), float(y)).r > 0.5f;
    EXPECT_GT(lit, 100) << "the infinity sign's strokes";
    EXPECT_LT(lit, 60 * 60 / 2) << "and not a filled box";
}

TEST(UiRender, WorldSpaceCanvasesAreSeenByCamerasAndHiddenBehindNearerThings) {
    RenderWorld rw(test::Api::GL, 160, 120);
    World& w = *rw.world;
    Camera* camera = rw.AddCamera({0, 0, 0});
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = kBlack;
    UiCanvas* board = ui::CreateCanvas(w, "Board", UiRenderMode::WorldSpace);
    board->GetComponent<UiRect>()->SetSizeDelta({400, 400});
    board->transform().SetPosition({0, 0, 20});
    board->transform().SetLocalScale(Vec3(0.01f));  // 4 m across
    Box(board->object(), {100, 100}, {-100, 0}, kRed);   // 1 m square left of centre
    Box(board->object(), {100, 100}, {100, 0}, kGreen);  // and right of it
    test::AddMesh(w, test::Quad(1.5f), test::Unlit(kBlue), {1, 0, 10});  // in front of the green one
    const Image frame = rw.Frame(2);

    const Vec3 left = camera->WorldToScreenPoint({-1, 0, 20});
    const Vec3 right = camera->WorldToScreenPoint({1, 0, 20});
    EXPECT_TRUE(Near(test::AtScreen(frame, left), kRed));
    EXPECT_TRUE(Near(test::AtScreen(frame, right), kBlue)) << "the nearer quad hides the canvas";
    EXPECT_TRUE(Near(test::AtScreen(frame, camera->WorldToScreenPoint({0, 1.5f, 20})), kBlack));
    // A camera that does not see the canvas's layer leaves it out.
    camera->cullingMask = ~(1u << board->object().layer());
    EXPECT_TRUE(Near(test::AtScreen(rw.Frame(), left), kBlack));
}

// Text in two windows one after the other: the atlas lets its bytes go once on the GPU and
// paints them again, the same, for the second window's context.
TEST(UiRender, TextDrawsAgainInANewContextAfterTheAtlasLetItsBytesGo) {
    Texture& atlas = *UiFontAtlas::Default().texture();
    atlas.EnsurePicture();
    const std::vector<std::uint8_t> painted = atlas.alpha();
    ASSERT_TRUE(atlas.releasesAfterUpload());
    int lit[2] = {0, 0};
    for (int round = 0; round < 2; ++round) {
        RenderWorld rw(round == 0 ? test::Api::GL : test::Api::GLES, 160, 120);
        UiCanvas* canvas = ui::CreateCanvas(*rw.world, "HUD");
        UiText* label = ui::CreateText(canvas->object(), "label", "MSL 88", 40, {1, 1, 1, 1});
        label->GetComponent<UiRect>()->SetSizeDelta({150, 60});
        label->SetAlignment(UiHAlign::Center, UiVAlign::Middle);
        const Image frame = rw.Frame(2);
        EXPECT_TRUE(atlas.alpha().empty()) << "round " << round << ": only the GPU keeps the picture";
        for (int y = 30; y < 90; ++y)
            for (int x = 5; x < 155; ++x) lit[round] += Pixel(frame, float(x), float(y)).r > 0.5f;
    }
    EXPECT_GT(lit[0], 200) << "the label's strokes";
    EXPECT_NEAR(lit[1], lit[0], lit[0] / 50) << "the same label in the second context";
    atlas.EnsurePicture();
    EXPECT_EQ(atlas.alpha(), painted) << "painted again byte for byte";
}

// A ring drawn only where its picture shows gives the very pixels of the whole square over a
// busy background: magnified like a touch stick's ring and shrunk like a radar mark.
TEST(UiRender, ARingDrawnWhereItShowsLooksAsTheWholeSquare) {
    Image frames[2];
    for (int trimmed = 0; trimmed < 2; ++trimmed) {
        RenderWorld rw(test::Api::GL, 160, 120);
        UiCanvas* canvas = ui::CreateCanvas(*rw.world, "HUD");
        // Stripes under the rings, so a blend of anything but clear would show.
        for (int k = 0; k < 8; ++k) Box(canvas->object(), {20, 120}, {-70.0f + 20.0f * k, 0}, {k * 0.12f, 1 - k * 0.1f, 0.5f, 1});
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::make_shared<Texture>(content::MakeRing(128, 4));
        if (trimmed) sprite->FindCoverage();
        ASSERT_EQ(sprite->coverage != nullptr, trimmed == 1);
        for (const auto& [size, centre] : {std::pair{Vec2(110, 110), Vec2(-15, 0)}, std::pair{Vec2(37, 37), Vec2(55, 30)}}) {
            UiImage* ring = ui::CreateImage(canvas->object(), "ring", size, {1, 1, 1, 0.6f}, sprite);
            ring->GetComponent<UiRect>()->SetAnchoredPosition(centre);
        }
        frames[trimmed] = rw.Frame(2);
    }
    ASSERT_EQ(frames[0].width, frames[1].width);
    int differ = 0, ring = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            const std::uint8_t* a = frames[0].at(x, y);
            const std::uint8_t* b = frames[1].at(x, y);
            differ += std::memcmp(a, b, 3) != 0;
            ring += a[0] > 200 && a[1] > 200 && a[2] > 200;
        }
    }
    EXPECT_GT(ring, 200) << "the rings show";
    EXPECT_EQ(differ, 0) << "pixels changed by leaving the clear square out";
}

}  // namespace
}  // namespace sf

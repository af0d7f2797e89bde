/*
 * Checks the rectangles that stand for the visible part of a sprite: they must hold every point
 * where filtering can show colour, yet leave out enough clear area to be worth having. A
 * brute-force helper samples around each visible texel of the source image and looks each point up
 * in the rectangles, independently of how they were found. Area limits bound the other side, since
 * one rectangle over everything would pass the sampling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/art/ProceduralImages.h"
#include "engine/render/SpriteCoverage.h"
#include "engine/render/Texture.h"

namespace sf {
namespace {

// A rectangle holds its lower corner in x and y and its upper one in z and w. Edges count as
// inside, so points on a shared border are covered.
bool Covered(const SpriteCoverage& c, Vec2 st) {
    for (const Vec4& r : c.rects)
        if (st.x >= r.x && st.x <= r.z && st.y >= r.y && st.y <= r.w) return true;
    return false;
}

// Every point a linear filter can take a visible texel's colour at, within one texel of its
// centre, lies in the rectangles; `where` limits the texels looked at to the sprite's part.
void ExpectCoversVisibleTexels(const SpriteCoverage& c, const Image& image, int x0, int y0, int w, int h,
                               const std::string& name) {
    // Misses are counted and reported once, since a wrong rectangle could miss thousands of
    // points.
    int missed = 0;
    // The loop starts one texel outside the sprite's part, as far as the image goes, because a
    // neighbour's texel can bleed in.
    for (int y = std::max(0, y0 - 1); y < std::min(image.height, y0 + h + 1); ++y) {
        for (int x = std::max(0, x0 - 1); x < std::min(image.width, x0 + w + 1); ++x) {
            if (image.at(x, y)[3] == 0) continue;
            // The samples stop just short of a full texel, where a linear filter's weight falls to
            // zero.
            for (float dy = -0.95f; dy <= 0.95f; dy += 0.19f) {
                for (float dx = -0.95f; dx <= 0.95f; dx += 0.19f) {
                    const float px = static_cast<float>(x) + 0.5f + dx - static_cast<float>(x0);
                    const float py = static_cast<float>(y) + 0.5f + dy - static_cast<float>(y0);
                    if (px < 0 || py < 0 || px > static_cast<float>(w) || py > static_cast<float>(h)) continue;
                    // Image rows run downwards and sprite coordinates upwards, so row 0 becomes y
                    // = 1.
                    const Vec2 st{px / static_cast<float>(w), 1 - py / static_cast<float>(h)};
                    missed += Covered(c, st) ? 0 : 1;
                }
            }
        }
    }
    EXPECT_EQ(missed, 0) << name << ": points a visible texel reaches left out";
}

TEST(SpriteCoverage, CoversEveryVisibleTexelAndLeavesOutTheClearSquare) {
    struct Case {
        const char* name;
        std::function<Image()> make;
        float maxArea;
    };
    // Each limit is a share of the whole sprite. The corner square is 7 by 5 of 40 by 30 texels,
    // about 0.03; a one-texel margin makes it 8 by 6, or 0.04, still under 0.1. Its alpha of 0.01
    // is faint but not zero, so it must be covered.
    const Case cases[] = {
        {"thin ring", [] { return content::MakeRing(128, 4); }, 0.3f},
        {"soft dot", [] { return content::MakeSoftDot(64); }, 0.85f},
        {"corner square",
         [] {
             Image img(40, 30, {1, 1, 1, 0});
             for (int y = 0; y < 5; ++y)
                 for (int x = 33; x < 40; ++x) img.SetPixel(x, y, {1, 0, 0, 0.01f});
             return img;
         },
         0.1f},
    };
    for (const Case& c : cases) {
        const Texture texture(c.make());
        const auto coverage = SpriteCoverage::Find(texture, {0, 0, 1, 1});
        ASSERT_TRUE(coverage) << c.name;
        // The version ties the rectangles to the picture they were found in.
        EXPECT_EQ(coverage->textureVersion, texture.version());
        EXPECT_GT(coverage->Area(), 0) << c.name;
        EXPECT_LT(coverage->Area(), c.maxArea) << c.name;
        for (const Vec4& r : coverage->rects) {
            EXPECT_LT(r.x, r.z) << c.name;
            EXPECT_LT(r.y, r.w) << c.name;
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.z, 1);
            EXPECT_LE(r.w, 1);
        }
        ExpectCoversVisibleTexels(*coverage, texture.image(), 0, 0, texture.width(), texture.height(), c.name);
    }
}

// Two results must be told apart: a coverage without rectangles means there is nothing to draw,
// while no coverage at all means the sprite is drawn whole.
TEST(SpriteCoverage, AClearPictureShowsNothingAndAFullOneIsLeftWhole) {
    const Texture clear(Image(16, 16, {1, 1, 1, 0}));
    const auto none = SpriteCoverage::Find(clear, {0, 0, 1, 1});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->rects.empty());

    Image panel(48, 48, {0, 0, 0, 0.8f});
    panel.SetPixel(0, 0, {0, 0, 0, 0});  // one clear corner saves nothing worth triangles
    EXPECT_FALSE(SpriteCoverage::Find(Texture(std::move(panel)), {0, 0, 1, 1}));
    EXPECT_FALSE(SpriteCoverage::Find(Texture(32, 32, TextureFilter::Linear, TextureWrap::Clamp), {0, 0, 1, 1}))
        << "a picture only on the GPU cannot be looked at";
}

TEST(SpriteCoverage, ASpriteCutFromASheetKeepsWhatItsNeighbourBleedsIn) {
    // Left half clear, right half opaque: the left sprite's filter reaches one texel into the
    // right half along its right edge, and nowhere else.
    Image sheet(64, 32, {1, 1, 1, 0});
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x) sheet.SetPixel(x, y, {0, 1, 0, 1});
    const Texture texture(std::move(sheet));
    const auto left = SpriteCoverage::Find(texture, {0, 0, 0.5f, 1});
    ASSERT_TRUE(left);
    EXPECT_GT(left->Area(), 0);
    EXPECT_LT(left->Area(), 0.1f);
    // 0.99 of 32 texels is x = 31.68, within one texel of the first opaque centre at 32.5. The
    // middle, at x = 16, is far out of its reach.
    EXPECT_TRUE(Covered(*left, {0.99f, 0.5f})) << "the edge beside the neighbour";
    EXPECT_FALSE(Covered(*left, {0.5f, 0.5f}));
    ExpectCoversVisibleTexels(*left, texture.image(), 0, 0, 32, 32, "left half");
}

}  // namespace
}  // namespace sf

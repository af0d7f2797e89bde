/*
 * Draws small images and reads pixels back to check their shape, colour and tiling. Most tests
 * look at alpha, either at chosen pixels or through helpers that count a row's opaque pixels or
 * compare the left half with the right. Row 0 is the top throughout, so an icon that points up has
 * its tip in the low rows. The images are made afresh in each test and nothing is shared between
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/art/ProceduralImages.h"
#include "content/art/SpriteKit.h"

namespace content {
namespace {

float Alpha(const sf::Image& img, int x, int y) { return img.GetPixel(x, y).a; }

// Opaque pixels in one row.
int RowWidth(const sf::Image& img, int y) {
    int n = 0;
    // Adds 1 for each pixel more than half opaque, whether or not they touch, so separate parts in
    // a row are summed.
    for (int x = 0; x < img.width; ++x) n += Alpha(img, x, y) > 0.5f;
    return n;
}

// Equal within the 8 bits a channel keeps.
::testing::AssertionResult Near(const sf::Color& a, const sf::Color& b) {
    const float d = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b), std::fabs(a.a - b.a)});
    // One step of an 8-bit channel, about 0.0039, applied to the channel that differs most, alpha
    // included.
    if (d <= 1.0f / 255) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << " " << a.g << " " << a.b << " " << a.a << ") vs (" << b.r << " "
                                         << b.g << " " << b.b << " " << b.a << ")";
}

bool MirrorSymmetric(const sf::Image& img) {
    for (int y = 0; y < img.height; ++y) {
        // At width 64, column 0 is compared with 63 and column 31 with 32. The middle column of an
        // odd width mirrors itself and needs no check.
        for (int x = 0; x < img.width / 2; ++x) {
            if (std::fabs(Alpha(img, x, y) - Alpha(img, img.width - 1 - x, y)) > 0.02f) return false;
        }
    }
    return true;
}

TEST(ProceduralImages, SoftDotFadesFromACentreToNothingAtTheEdge) {
    for (float hardness : {0.0f, 0.5f}) {
        const sf::Image dot = MakeSoftDot(64, hardness);
        EXPECT_GT(Alpha(dot, 32, 32), 0.99f);
        EXPECT_EQ(Alpha(dot, 0, 0), 0.0f);
        EXPECT_LT(Alpha(dot, 0, 32), 0.01f);
        // Starts above any alpha, so the first comparison holds.
        float last = 2;
        for (int x = 32; x < 64; ++x) {
            EXPECT_LE(Alpha(dot, x, 32), last + 1e-6f) << "falls outward";
            last = Alpha(dot, x, 32);
        }
        EXPECT_TRUE(MirrorSymmetric(dot));
        EXPECT_EQ(dot.GetPixel(40, 30).r, 1.0f) << "white, for tinting";
    }
    // Column 46 is 14 pixels out, about 0.44 of the half-width, where the two hardness values
    // should differ clearly.
    EXPECT_GT(Alpha(MakeSoftDot(64, 0.5f), 32 + 14, 32), Alpha(MakeSoftDot(64, 0), 32 + 14, 32)) << "harder core";
}

TEST(ProceduralImages, RingIsALineAtTheEdgeWithAHollowCentre) {
    const sf::Image ring = MakeRing(64, 6);
    EXPECT_EQ(Alpha(ring, 32, 32), 0.0f);
    EXPECT_GT(Alpha(ring, 2, 32), 0.9f);
    // Two pixels in from the bottom edge, as column 2 above is from the left, so the line is
    // tested on both axes.
    EXPECT_GT(Alpha(ring, 32, 61), 0.9f);
    EXPECT_LT(Alpha(ring, 12, 32), 0.01f);
    // Pixel (1, 1) is about 43 pixels from the middle, well beyond the half-width of 32.
    EXPECT_LT(Alpha(ring, 1, 1), 0.01f) << "corners are outside the circle";
}

TEST(ProceduralImages, ArrowTriangleAndAircraftPointUp) {
    const sf::Image arrow = MakeArrow(64), triangle = MakeTriangle(64), plane = MakeAircraftIcon(64);
    for (const sf::Image* img : {&arrow, &triangle, &plane}) EXPECT_TRUE(MirrorSymmetric(*img));

    // The triangle widens steadily from its tip at the top.
    int first = -1;
    // Stops at the first row with an opaque pixel, because setting first ends the loop.
    for (int y = 0; y < 64 && first < 0; ++y) first = RowWidth(triangle, y) > 0 ? y : -1;
    EXPECT_LT(first, 6);
    // Allows a row to be one pixel narrower than the row above, and stops at 58 to stay clear of
    // the base.
    for (int y = first + 1; y < 58; ++y) EXPECT_GE(RowWidth(triangle, y) + 1, RowWidth(triangle, y - 1));

    // The arrow's head is wide near the top and its shaft narrow below.
    EXPECT_GT(RowWidth(arrow, 26), 2 * RowWidth(arrow, 50));
    EXPECT_GT(RowWidth(arrow, 50), 0);
    EXPECT_LT(RowWidth(arrow, 5), RowWidth(arrow, 20));

    // The aircraft: a nose at the top, the wings widest a little behind the middle, a tail.
    EXPECT_GT(RowWidth(plane, 4), 0);
    EXPECT_LT(RowWidth(plane, 4), 8);
    int widest = 0;
    // The strict comparison keeps the topmost of equally wide rows.
    for (int y = 0; y < 64; ++y) widest = RowWidth(plane, y) > RowWidth(plane, widest) ? y : widest;
    EXPECT_GT(widest, 32);
    EXPECT_LT(widest, 48);
    EXPECT_GT(RowWidth(plane, widest), 50);
    EXPECT_GT(RowWidth(plane, 59), RowWidth(plane, 50)) << "tailplanes behind the wing";
}

TEST(ProceduralImages, RoundedPanelHasClearCornersABorderAndAFill) {
    const sf::Color fill{0.1f, 0.2f, 0.3f, 0.8f}, border{1, 0.5f, 0, 1};
    const sf::Image panel = MakeRoundedPanel(64, 40, 10, 3, fill, border);
    EXPECT_EQ(Alpha(panel, 0, 0), 0.0f) << "rounded corner";
    EXPECT_TRUE(Near(panel.GetPixel(32, 1), border)) << "border along the top edge";
    EXPECT_TRUE(Near(panel.GetPixel(1, 20), border));
    EXPECT_TRUE(Near(panel.GetPixel(32, 20), fill));
    // The border is 3 pixels thick, so row 1 above lies in it and row 5 is already past it.
    EXPECT_TRUE(Near(panel.GetPixel(32, 5), fill)) << "inside the border line";
    const SpriteKit kit = SpriteKit::Build();
    EXPECT_EQ(kit.panel->border, (sf::Vec4{12, 12, 12, 12})) << "nine-slice borders take the corners";
    // The two opposite borders take 24 pixels together; the sprite must be wider than that to
    // leave a middle to stretch.
    EXPECT_LT(kit.panel->border.x + kit.panel->border.z, kit.panel->pixelSize().x);
}

TEST(ProceduralImages, GradientsRunBetweenTheirColours) {
    const sf::Image g = MakeGradient(2, 11, {1, 0, 0, 1}, {0, 0, 1, 1});
    EXPECT_EQ(g.GetPixel(0, 0), (sf::Color{1, 0, 0, 1}));
    EXPECT_EQ(g.GetPixel(1, 10), (sf::Color{0, 0, 1, 1}));
    // Row 5 of 11 is exactly halfway, 5 / 10. The tolerance covers rounding to 8 bits, where a
    // half becomes about 0.502 or 0.498.
    EXPECT_NEAR(g.GetPixel(0, 5).r, 0.5f, 0.01f);
    const sf::Image r = MakeRadialGradient(32, {1, 1, 1, 1}, {0, 0, 0, 0});
    EXPECT_GT(r.GetPixel(16, 16).a, 0.9f);
    EXPECT_EQ(r.GetPixel(0, 0).a, 0.0f);
}

TEST(ProceduralImages, NoiseImagesTileAndRepeatForASeed) {
    const FractalSettings f{4, 2, 0.5f};
    const sf::Image a = MakeNoiseImage(64, 3, 4, f, {0, 0, 0, 1}, {1, 1, 1, 1});
    EXPECT_EQ(a.pixels, MakeNoiseImage(64, 3, 4, f, {0, 0, 0, 1}, {1, 1, 1, 1}).pixels);
    EXPECT_NE(a.pixels, MakeNoiseImage(64, 4, 4, f, {0, 0, 0, 1}, {1, 1, 1, 1}).pixels);
    // Across the wrap the picture changes no more than between any two neighbours inside.
    float inside = 0, seam = 0;
    for (int i = 0; i < 64; ++i) {
        // The largest step between horizontal neighbours is the yardstick for the seams on both
        // axes.
        for (int x = 1; x < 64; ++x) inside = std::max(inside, std::fabs(a.GetPixel(x, i).r - a.GetPixel(x - 1, i).r));
        seam = std::max(seam, std::fabs(a.GetPixel(0, i).r - a.GetPixel(63, i).r));
        // Here i is the column, and the top row is compared with the bottom one.
        seam = std::max(seam, std::fabs(a.GetPixel(i, 0).r - a.GetPixel(i, 63).r));
    }
    // Noise may happen to be steeper at the seam than elsewhere, hence half as much again and a
    // small constant.
    EXPECT_LE(seam, inside * 1.5f + 0.01f);
    float lo = 1, hi = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            lo = std::min(lo, a.GetPixel(x, y).r);
            hi = std::max(hi, a.GetPixel(x, y).r);
        }
    }
    // A single flat colour would pass the seam test with zero on both sides, so some contrast is
    // required as well.
    EXPECT_GT(hi - lo, 0.4f) << "not a flat picture";
}

}  // namespace
}  // namespace content

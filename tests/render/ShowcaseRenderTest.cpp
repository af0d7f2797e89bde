// The showcase as a player sees it, through the game binary drawing offscreen: sky above,
// terrain below, the title in its place, the button's label following a scripted click, the
// orthographic camera's picture of the world-space panel, and the phone-shaped run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "content/showcase/ShowcaseLayout.h"
#include "engine/input/Screen.h"
#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

using namespace content::showcase;

constexpr int kWidth = 640, kHeight = 360;
constexpr float kScale = kWidth / kReferenceWidth;  // the canvas scales with the screen

struct PixelBox {
    int x0, y0, x1, y1;  // inclusive, rows from the top
    bool Contains(int x, int y, int margin = 0) const {
        return x >= x0 - margin && x <= x1 + margin && y >= y0 - margin && y <= y1 + margin;
    }
};

// A layout rectangle on a screen of `width` x `height` whose safe area is `safe` (screen
// convention, y up), scaled by `scale`.
PixelBox Box(const LayoutRect& r, bool top, bool right, float scale = kScale, int width = kWidth, int height = kHeight,
             ScreenRect safe = {}) {
    if (safe.width == 0) safe = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    const float left = right ? safe.xMax() - (r.x + r.width) * scale : safe.x + r.x * scale;
    const float rowTop = top ? (height - safe.yMax()) + r.y * scale : (height - safe.y) - (r.y + r.height) * scale;
    return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(rowTop)),
            static_cast<int>(std::lround(left + r.width * scale)) - 1,
            static_cast<int>(std::lround(rowTop + r.height * scale)) - 1};
}

// Runs the showcase for `frames` frames of 0.02 s and returns the last one.
Image Shoot(int frames, const std::string& extra = "", const std::string& script = "") {
    return RunGame("--scene showcase --offscreen --fixed-dt 0.02 --seed 3 --frames " + std::to_string(frames) + " " +
                       extra,
                   script);
}

const std::string kSize = "--size " + std::to_string(kWidth) + "x" + std::to_string(kHeight);

// Distance of a colour from the sky's gradient, horizon to top.
float FromSky(Color c) {
    float best = 1e9f;
    for (int i = 0; i <= 20; ++i) {
        const Color s = Color::Lerp(kSkyHorizon, kSkyTop, i / 20.0f);
        best = std::min(best, std::max({std::fabs(c.r - s.r), std::fabs(c.g - s.g), std::fabs(c.b - s.b)}));
    }
    return best;
}

bool IsColor(Color c, Color wanted, float tolerance) { return Near(c, wanted, tolerance); }

TEST(ShowcaseRender, SkyAboveTerrainBelowAndTheTitleInItsRectangle) {
    const Image frame = Shoot(30, kSize);
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);

    // The top rows: sky, across the whole width.
    for (int x = 0; x < kWidth; x += 8) {
        for (int y : {0, 10, 20}) EXPECT_LT(FromSky(frame.GetPixel(x, y)), 0.06f) << x << ", " << y;
    }
    // The bottom rows between the button and the right edge: terrain, green under the sun and
    // nothing like the sky.
    const PixelBox button = Box(kButtonRect, false, false);
    const Color ground = Mean(frame, button.x1 + 20, kHeight - 24, kWidth - 1, kHeight - 1);
    EXPECT_GT(ground.g, ground.b + 0.1f);
    EXPECT_GT(ground.g, ground.r);
    EXPECT_GT(FromSky(ground), 0.2f);

    // The title: its colour fills part of its rectangle and shows nowhere else.
    const PixelBox title = Box(kTitleRect, true, false);
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!IsColor(frame.GetPixel(x, y), kTitleColor, 0.12f)) continue;
            (title.Contains(x, y) ? inside : outside)++;
        }
    }
    const int area = (title.x1 - title.x0 + 1) * (title.y1 - title.y0 + 1);
    EXPECT_GT(inside, area / 20) << "title pixels in " << area;
    EXPECT_LT(inside, area / 2);
    EXPECT_EQ(outside, 0);
}

TEST(ShowcaseRender, AScriptedClickOnTheButtonChangesOnlyItsLabel) {
    const PixelBox button = Box(kButtonRect, false, false);
    const float fx = (kButtonRect.x + kButtonRect.width * 0.5f) / kReferenceWidth;
    const float fy = (kButtonRect.y + kButtonRect.height * 0.5f) / kReferenceHeight;
    // Pressed and released, then the pointer leaves so the button is drawn in its normal colour.
    const std::string script = fmt::format("0.10 mouse down left {0} {1}\n0.20 mouse up left\n0.30 mouse move 0.5 0.9\n", fx, fy);
    const Image before = Shoot(40, kSize);
    const Image after = Shoot(40, kSize, script);
    ASSERT_EQ(before.pixels.size(), after.pixels.size());
    int changedInLabel = 0, changedElsewhere = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (Near(before.GetPixel(x, y), after.GetPixel(x, y), 0.02f)) continue;
            (button.Contains(x, y) ? changedInLabel : changedElsewhere)++;
        }
    }
    EXPECT_GT(changedInLabel, 20) << "the digit of the count changes from 0 to 1";
    EXPECT_EQ(changedElsewhere, 0);
    // The button's face stays white; what changed is dark text on it.
    EXPECT_TRUE(Near(after.GetPixel(button.x0 + 3, button.y0 + 3), {1, 1, 1, 1}, 0.05f));
}

TEST(ShowcaseRender, TheOrthographicCamerasPictureOfThePanelShowsOnScreen) {
    const Image frame = Shoot(30, kSize);
    const PixelBox view = Box(kPanelViewRect, true, true);
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!IsColor(frame.GetPixel(x, y), kPanelColor, 0.1f)) continue;
            (view.Contains(x, y, 1) ? inside : outside)++;
        }
    }
    const int area = (view.x1 - view.x0 + 1) * (view.y1 - view.y0 + 1);
    EXPECT_GT(inside, area / 3) << "the panel's board, around its dial and caption";
    EXPECT_EQ(outside, 0) << "the panel's layer is not drawn by the main camera";
    // Its four corners are the board's: the picture is the panel's, edge to edge.
    for (auto [x, y] : {std::pair{view.x0 + 2, view.y0 + 2}, {view.x1 - 2, view.y0 + 2}, {view.x0 + 2, view.y1 - 2},
                        {view.x1 - 2, view.y1 - 2}}) {
        EXPECT_TRUE(IsColor(frame.GetPixel(x, y), kPanelColor, 0.1f)) << x << ", " << y;
    }
}

TEST(ShowcaseRender, APhoneShapedRunKeepsTheInterfaceInsideTheSafeArea) {
    const Image frame = Shoot(20, "--mobile");
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 600);
    const ScreenRect safe = Screen::PhoneSafeArea(1280, 600);
    // The button, pinned to the safe area's lower-left corner: its white face starts right of
    // the cut-out and above the gesture bar.
    int leftmostWhite = frame.width, lowestWhite = -1;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width / 3; ++x) {
            if (!Near(frame.GetPixel(x, y), {1, 1, 1, 1}, 0.03f)) continue;
            leftmostWhite = std::min(leftmostWhite, x);
            lowestWhite = std::max(lowestWhite, y);
        }
    }
    ASSERT_LT(leftmostWhite, frame.width) << "the button is drawn";
    EXPECT_GT(leftmostWhite, static_cast<int>(safe.x + kButtonRect.x * 0.8f));
    EXPECT_LT(lowestWhite, static_cast<int>(frame.height - safe.y - kButtonRect.y * 0.8f));
    // The title keeps its colour and stays right of the cut-out too.
    int leftmostTitle = frame.width;
    for (int y = 0; y < frame.height / 3; ++y) {
        for (int x = 0; x < frame.width / 2; ++x) {
            if (IsColor(frame.GetPixel(x, y), kTitleColor, 0.12f)) leftmostTitle = std::min(leftmostTitle, x);
        }
    }
    ASSERT_LT(leftmostTitle, frame.width) << "the title is drawn";
    EXPECT_GT(leftmostTitle, static_cast<int>(safe.x + kTitleRect.x * 0.8f));
}

}  // namespace
}  // namespace sf::test

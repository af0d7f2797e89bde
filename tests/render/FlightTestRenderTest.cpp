// The flight test as a player sees it, through the game binary drawing offscreen: after three
// seconds on full throttle the chase view shows the aircraft ahead of the camera, sky above,
// terrain below and the speed read-out; on a phone the touch sticks sit in the lower corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/art/AircraftModels.h"
#include "content/player/FlightHud.h"
#include "content/world/Environment.h"
#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;
const std::string kSize = "--size " + std::to_string(kWidth) + "x" + std::to_string(kHeight);
const std::string kThrottle = "0.00 key down W\n";

// Runs the flight test for `frames` frames of 0.02 s and returns the last one; each run has
// a store of its own, so the default aircraft flies.
Image Fly(int frames, const std::string& extra, const std::string& script = "") {
    return RunGame("--scene flighttest --offscreen --fixed-dt 0.02 --seed 5 --frames " + std::to_string(frames) + " " +
                       extra,
                   script);
}

Box Fractions(const Image& image, float fx0, float fy0, float fx1, float fy1) {
    return {static_cast<int>(fx0 * image.width), static_cast<int>(fy0 * image.height),
            static_cast<int>(fx1 * image.width) - 1, static_cast<int>(fy1 * image.height) - 1};
}

// The aircraft's paint under the sun: a light, colourless grey, unlike the blue sky and haze
// and the green and brown slopes.
bool IsPaint(Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo < 0.07f && lo > 0.4f && hi < 0.95f;
}

bool IsHudGreen(Color c) {
    const Color& hud = content::kHudGreen;
    return c.g > 0.75f && c.g - c.r > 0.3f && c.g - c.b > 0.25f && std::fabs(c.r - hud.r) < 0.25f;
}

// Distance of a colour from the day sky's gradient, horizon to top.
float FromSky(Color c) {
    float best = 1e9f;
    for (int i = 0; i <= 20; ++i) {
        const Color s = Color::Lerp(content::kDaySkyHorizon, content::kDaySkyTop, i / 20.0f);
        best = std::min(best, std::max({std::fabs(c.r - s.r), std::fabs(c.g - s.g), std::fabs(c.b - s.b)}));
    }
    return best;
}

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The speed read-out's rectangle in pixels.
Box SpeedTextBox(const Image& image) {
    const float scale = static_cast<float>(image.height) / content::kHudReferenceHeight;
    const Vec2 centre{content::kSpeedTextOffset.x * scale, image.height * 0.5f - content::kSpeedTextOffset.y * scale};
    const Vec2 half = content::kSpeedTextSize * (0.5f * scale);
    return {static_cast<int>(centre.x - half.x), static_cast<int>(centre.y - half.y),
            static_cast<int>(centre.x + half.x), static_cast<int>(centre.y + half.y)};
}

// The leftmost column of the box holding a HUD-green pixel; past the box when there is none.
int LeftmostGreen(const Image& image, const Box& b) {
    for (int x = b.x0; x <= b.x1; ++x) {
        for (int y = b.y0; y <= b.y1; ++y) {
            if (IsHudGreen(image.GetPixel(x, y))) return x;
        }
    }
    return b.x1 + 1;
}

TEST(FlightTestRender, AfterThreeSecondsOnThrottleTheChaseViewShowsTheAircraftOverTerrainUnderSky) {
    const Image frame = Fly(150, kSize, kThrottle);
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);

    // The top rows: sky, across the whole width right of the radar in the top-left corner.
    for (int x = kWidth * 3 / 10; x < kWidth; x += 8) {
        for (int y : {0, 8, 16}) EXPECT_LT(FromSky(frame.GetPixel(x, y)), 0.08f) << x << ", " << y;
    }

    // The bottom quarter: sunlit slopes, green over brown, nothing like the sky.
    const Box bottom = Fractions(frame, 0, 0.75f, 1, 1);
    const Color ground = Mean(frame, bottom.x0, bottom.y0, bottom.x1, bottom.y1);
    EXPECT_GT(ground.g, ground.b + 0.05f);
    EXPECT_GT(ground.g, ground.r);
    EXPECT_GT(FromSky(ground), 0.15f);

    // The aircraft: its grey paint in the middle of the lower half, just below the centre,
    // where the chase camera keeps it; the same boxes to either side show almost none.
    const Box centre = Fractions(frame, 0.4f, 0.45f, 0.6f, 0.65f);
    const Box left = Fractions(frame, 0.1f, 0.45f, 0.3f, 0.65f);
    const Box right = Fractions(frame, 0.7f, 0.45f, 0.9f, 0.65f);
    const int paint = Count(frame, centre, IsPaint);
    const int area = (centre.x1 - centre.x0 + 1) * (centre.y1 - centre.y0 + 1);
    EXPECT_GT(paint, area / 25) << "paint pixels in " << area;
    EXPECT_LT(paint, area / 2) << "the camera is behind the aircraft, not inside it";
    EXPECT_GT(paint, 5 * Count(frame, left, IsPaint) + 20);
    EXPECT_GT(paint, 5 * Count(frame, right, IsPaint) + 20);
    // Nothing grey hangs over the top half: the aircraft has not climbed out of view or
    // turned the camera over.
    EXPECT_LT(Count(frame, Fractions(frame, 0, 0, 1, 0.4f), IsPaint), 20);
}

TEST(FlightTestRender, TheSpeedReadOutShowsInItsRectangleAndGrowsADigitOnThrottle) {
    const Image fast = Fly(150, kSize, kThrottle);
    const Image cruise = Fly(150, kSize);
    const Box box = SpeedTextBox(fast);
    const int area = (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
    for (const Image* frame : {&fast, &cruise}) {
        const int inside = Count(*frame, box, IsHudGreen);
        EXPECT_GT(inside, area / 40) << "the digits are drawn, " << inside << " of " << area;
        EXPECT_LT(inside, area / 3);
    }
    // Right-aligned: about 2000 km/h has four digits and starts further left than 600's three.
    const int fastStart = LeftmostGreen(fast, box), cruiseStart = LeftmostGreen(cruise, box);
    EXPECT_LT(fastStart + 4, cruiseStart) << "four digits at " << fastStart << ", three at " << cruiseStart;
    EXPECT_GT(fastStart, box.x0) << "and still inside the rectangle";
}

// The longest run of HUD-green pixels along row y between columns x0 and x1.
int LongestGreenRun(const Image& image, int y, int x0, int x1) {
    int best = 0, run = 0;
    for (int x = x0; x <= x1; ++x) {
        run = IsHudGreen(image.GetPixel(x, y)) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

TEST(FlightTestRender, FromTheCockpitTheLadderRungsSitAtTheirAnglesAndClearOfTheHeadingTape) {
    const Image frame = Fly(100, kSize, "0.50 key down V\n0.60 key up V\n");
    ASSERT_EQ(frame.height, kHeight);
    // The camera's vertical field of view is 62 degrees: a direction d degrees above the nose
    // is tan(d) / tan(31) of half the height above the centre.
    const float half = kHeight * 0.5f;
    const auto rowOf = [&](float degrees) {
        return static_cast<int>(std::lround(half - half * std::tan(degrees * sf::math::Deg2Rad) /
                                                       std::tan(31 * sf::math::Deg2Rad)));
    };
    // The rungs' right halves: from a little right of the centre to a quarter of the width out.
    const int x0 = kWidth / 2 + 10, x1 = kWidth / 2 + kWidth / 4;
    const auto rungNear = [&](int row) {
        int best = 0;
        for (int y = row - 3; y <= row + 3; ++y) best = std::max(best, LongestGreenRun(frame, y, x0, x1));
        return best;
    };
    for (float degrees : {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f}) {
        EXPECT_GE(rungNear(rowOf(degrees)), 20) << "a rung at " << degrees << " degrees, row " << rowOf(degrees);
    }
    // Half-way between two rungs there is none.
    EXPECT_LT(rungNear(rowOf(15)), 8);
    // The top rows hold the heading tape's thin ticks and its text, no rung (the 30-degree
    // rung would fall there).
    ASSERT_LT(rowOf(30), 30);
    for (int y = 0; y < 30; ++y) EXPECT_LT(LongestGreenRun(frame, y, x0, x1), 12) << "row " << y;
}

TEST(FlightTestRender, OnAPhoneTheTouchSticksBrightenTheLowerCorners) {
    const Image phone = Fly(40, "--mobile");
    // The desktop run draws the world as a phone does, so that only the controls differ.
    const Image desk = Fly(40, "--size 1280x600 --set graphics=low");
    ASSERT_EQ(phone.width, desk.width);
    ASSERT_EQ(phone.height, desk.height);

    struct Region {
        const char* name;
        float x0, y0, x1, y1;
        bool control;
    };
    const Region regions[] = {
        {"left stick", 0.06f, 0.62f, 0.18f, 0.86f, true},
        {"right stick", 0.82f, 0.62f, 0.94f, 0.86f, true},
        {"open sky", 0.3f, 0.05f, 0.6f, 0.2f, false},
    };
    for (const Region& r : regions) {
        const Box b = Fractions(phone, r.x0, r.y0, r.x1, r.y1);
        int brighter = 0, darker = 0;
        for (int y = b.y0; y <= b.y1; ++y) {
            for (int x = b.x0; x <= b.x1; ++x) {
                const float change = Luminance(phone.GetPixel(x, y)) - Luminance(desk.GetPixel(x, y));
                brighter += change > 0.1f ? 1 : 0;
                darker += change < -0.02f ? 1 : 0;
            }
        }
        const int area = (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
        const float withControls = Luminance(Mean(phone, b.x0, b.y0, b.x1, b.y1));
        const float without = Luminance(Mean(desk, b.x0, b.y0, b.x1, b.y1));
        if (r.control) {
            EXPECT_GT(brighter, area / 20) << r.name << ": the stick's ring and knob, " << brighter << " of " << area;
            EXPECT_GT(withControls, without + 0.02f) << r.name;
        } else {
            EXPECT_EQ(brighter, 0) << r.name;
        }
        EXPECT_EQ(darker, 0) << r.name << ": white over the same flight only brightens";
    }
}

}  // namespace
}  // namespace sf::test

/*
 * Samples noise functions at fixed positions and seeds, so a run gives the same result each time.
 * Three tests walk a shared table of five noises and check range, dependence on the seed and
 * continuity. The others check properties of single functions: zeros and tiling of the gradient
 * noise, and the direction of the dunes. The last fills height fields with whole terrains and
 * holds them to a height band, a least relief and repeatability.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/art/Noise.h"
#include "content/art/TerrainShapes.h"

namespace content {
namespace {

struct NoiseCase {
    const char* name;
    // Brings the noises to one signature of x, y and seed; their further parameters stay at their
    // defaults.
    std::function<float(float, float, std::uint32_t)> f;
    float lo, hi;      // the range promised
    // The sampled minimum must fall below spreadLo and the maximum rise above spreadHi. Ridged
    // noise, for one, must get under 0.1 and over 0.6 within its 0 to 1.
    float spreadLo, spreadHi;  // what a fair sample must reach
};

const std::vector<NoiseCase>& Noises() {
    static const std::vector<NoiseCase> cases = {
        {"value", [](float x, float y, std::uint32_t s) { return ValueNoise(x, y, s); }, -1, 1, -0.8f, 0.8f},
        {"gradient", [](float x, float y, std::uint32_t s) { return GradientNoise(x, y, s); }, -1, 1, -0.6f, 0.6f},
        {"fractal", [](float x, float y, std::uint32_t s) { return FractalNoise(x, y, s); }, -1, 1, -0.45f, 0.45f},
        {"ridged", [](float x, float y, std::uint32_t s) { return RidgedNoise(x, y, s); }, 0, 1, 0.1f, 0.6f},
        {"dunes", [](float x, float y, std::uint32_t s) { return DuneNoise(x, y, s); }, 0, 1, 0.02f, 0.8f},
    };
    return cases;
}

TEST(Noise, StaysInItsRangeAndUsesIt) {
    for (const NoiseCase& c : Noises()) {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 20000; ++i) {
            // Walks a grid of 200 columns by 100 rows; i / 200 is integer division and gives the
            // row. The fractional steps land at varying places within the unit cells, and the
            // offsets bring in negative coordinates.
            const float x = static_cast<float>(i % 200) * 0.173f - 11.3f, y = static_cast<float>(i / 200) * 0.219f - 7.1f;
            const float v = c.f(x, y, 42);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_GE(lo, c.lo) << c.name;
        EXPECT_LE(hi, c.hi) << c.name;
        EXPECT_LT(lo, c.spreadLo) << c.name << " reaches low";
        EXPECT_GT(hi, c.spreadHi) << c.name << " reaches high";
    }
}

TEST(Noise, IsDeterministicForASeedAndDiffersBetweenSeeds) {
    for (const NoiseCase& c : Noises()) {
        int differ = 0;
        for (int i = 0; i < 200; ++i) {
            const float x = static_cast<float>(i) * 0.731f, y = static_cast<float>(i) * -0.377f;
            EXPECT_EQ(c.f(x, y, 7), c.f(x, y, 7)) << c.name;
            if (std::fabs(c.f(x, y, 7) - c.f(x, y, 8)) > 1e-3f) ++differ;
        }
        // Two seeds may come close at some points by chance, so 150 of the 200 samples must
        // differ, not all of them.
        EXPECT_GT(differ, 150) << c.name << " depends on the seed";
    }
}

TEST(Noise, IsContinuous) {
    for (const NoiseCase& c : Noises()) {
        float worst = 0;
        for (int i = 0; i < 5000; ++i) {
            const float x = static_cast<float>(i) * 0.0137f - 3.0f, y = static_cast<float>(i) * 0.0071f + 2.0f;
            // A change under 0.05 over a step of 0.001 allows slopes up to 50 per unit, so steep
            // noise passes while a break between cells stands out.
            worst = std::max(worst, std::fabs(c.f(x + 1e-3f, y, 3) - c.f(x, y, 3)));
        }
        EXPECT_LT(worst, 0.05f) << c.name << " jumps";
    }
}

TEST(Noise, GradientNoiseIsZeroOnTheLatticeAndTilesWithAPeriod) {
    // At a lattice point the offset to that corner is zero, so its gradient contributes nothing,
    // whatever the seed.
    for (int i = -5; i < 5; ++i) EXPECT_NEAR(GradientNoise(static_cast<float>(i), static_cast<float>(i * 3), 9), 0, 1e-6f);
    for (int period : {4, 7}) {
        for (int i = 0; i < 100; ++i) {
            const float x = static_cast<float>(i) * 0.37f, y = static_cast<float>(i) * 0.11f;
            const auto p = static_cast<float>(period);
            // Shifts x and y by a period in opposite directions, so both axes and both signs are
            // covered in one comparison.
            EXPECT_NEAR(GradientNoise(x, y, 5, period), GradientNoise(x + p, y - p, 5, period), 1e-5f);
            EXPECT_NEAR(FractalNoise(x, y, 5, {4, 2, 0.5f}, period), FractalNoise(x - p, y + 2 * p, 5, {4, 2, 0.5f}, period),
                        1e-4f);
        }
    }
}

TEST(Noise, DuneCrestsRunAcrossTheWind) {
    // Along the wind the height rises and falls once a unit; across it, it barely changes.
    DuneSettings s;
    s.wind = {1, 0};
    s.meander = 0;
    float alongChange = 0, acrossChange = 0;
    for (int i = 0; i < 400; ++i) {
        const float x = static_cast<float>(i) * 0.05f;
        // Sums the size of each change over 20 units along x, with y held at 3.3. The next line
        // does the same with the axes exchanged, so the totals can be compared directly.
        alongChange += std::fabs(DuneNoise(x + 0.05f, 3.3f, 1, s) - DuneNoise(x, 3.3f, 1, s));
        acrossChange += std::fabs(DuneNoise(3.3f, x + 0.05f, 1, s) - DuneNoise(3.3f, x, 1, s));
    }
    EXPECT_GT(alongChange, 5 * acrossChange);
}

TEST(TerrainShapes, FillTheFieldWithinTheirHeightsAndRepeatForASeed) {
    struct Case {
        const char* name;
        std::function<void(sf::HeightField&, std::uint32_t)> fill;
        // For the mountains this is the base height up to base plus height, 20 to 920. The desert
        // sets only its seed and base, so its upper limit of 85 leans on the defaults of
        // DesertSettings.
        float lo, hi;       // the promised band
        // A flat field would lie within the band too; this rules it out.
        float minRelief;    // highest minus lowest, at least
    };
    const Case cases[] = {
        {"mountains",
         [](sf::HeightField& f, std::uint32_t seed) {
             MountainSettings s;
             s.seed = seed;
             s.baseHeight = 20;
             s.height = 900;
             FillMountains(f, s);
         },
         20, 920, 300},
        {"desert",
         [](sf::HeightField& f, std::uint32_t seed) {
             DesertSettings s;
             s.seed = seed;
             s.baseHeight = -5;
             FillDesert(f, s);
         },
         -5, -5 + 60 + 30, 25},
    };
    for (const Case& c : cases) {
        sf::HeightField a(129, 129, 8000, 8000), b(129, 129, 8000, 8000), other(129, 129, 8000, 8000);
        c.fill(a, 4);
        c.fill(b, 4);
        c.fill(other, 5);
        // Heights must match exactly, not nearly, when the seed is the same.
        EXPECT_EQ(a.heights, b.heights) << c.name;
        EXPECT_NE(a.heights, other.heights) << c.name;
        EXPECT_GE(a.minHeight(), c.lo) << c.name;
        EXPECT_LE(a.maxHeight(), c.hi) << c.name;
        EXPECT_GT(a.maxHeight() - a.minHeight(), c.minRelief) << c.name;
    }
}

}  // namespace
}  // namespace content

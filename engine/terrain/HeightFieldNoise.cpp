/*
 * Sums octaves of lattice noise into every sample of a field. FillHeightNoise scales grid
 * positions by the wavelength, ValueNoise blends hashed values of the four surrounding lattice
 * points, and dividing by the summed weights keeps the result in the range the settings ask for.
 */
#include "engine/terrain/HeightFieldNoise.h"

#include <cmath>

namespace sf {
namespace {

float Hash(std::int32_t x, std::int32_t z, std::uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and large products still
    // hash the same way everywhere.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);  // 0..1
}

// The slope is zero at 0 and 1, so neighbouring lattice cells join without a crease.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float ValueNoise(float x, float z, std::uint32_t seed) {
    // Floor, not truncation, keeps the fraction in 0..1 below zero: -0.25 lies in cell -1 at 0.75.
    const float fx = std::floor(x), fz = std::floor(z);
    const auto ix = static_cast<std::int32_t>(fx), iz = static_cast<std::int32_t>(fz);
    const float tx = Smooth(x - fx), tz = Smooth(z - fz);
    const float a = Hash(ix, iz, seed), b = Hash(ix + 1, iz, seed);
    const float c = Hash(ix, iz + 1, seed), d = Hash(ix + 1, iz + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

}  // namespace

void FillHeightNoise(HeightField& field, const HeightNoiseSettings& s) {
    float total = 0, amplitude = 1;
    // Three octaves at persistence 0.5 weigh 1 + 0.5 + 0.25 = 1.75.
    for (int o = 0; o < s.octaves; ++o, amplitude *= s.persistence) total += amplitude;
    for (int j = 0; j < field.samplesZ; ++j) {
        for (int i = 0; i < field.samplesX; ++i) {
            const float x = static_cast<float>(i) * field.spacingX() / s.wavelength;
            const float z = static_cast<float>(j) * field.spacingZ() / s.wavelength;
            float sum = 0, amp = 1, freq = 1;
            for (int o = 0; o < s.octaves; ++o) {
                const float v = ValueNoise(x * freq, z * freq, s.seed + static_cast<std::uint32_t>(o) * 1013u);
                const float ridge = 1.0f - std::fabs(v * 2.0f - 1.0f);  // peaks where the noise crosses its middle
                sum += amp * (v + (ridge - v) * s.ridges);
                amp *= s.persistence;
                freq *= 2.0f;
            }
            field.at(i, j) = s.baseHeight + s.height * (sum / total);
        }
    }
}

}  // namespace sf

#include "content/art/Noise.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

std::int32_t Wrap(std::int32_t i, int period) {
    if (period <= 0) return i;
    const std::int32_t m = i % period;
    return m < 0 ? m + period : m;
}

// Sixteen evenly spread unit gradients, worked out once: a terrain takes millions of them
// at start-up, and a cosine and a sine each were most of its cost. Made by the same float
// expressions as before, so every height stays exactly what it was.
struct GradientTable {
    float x[16], y[16];
    GradientTable() {
        for (int k = 0; k < 16; ++k) {
            // Volatile: the library's cosine, as at run time, not the compiler's folded one.
            volatile float a = static_cast<float>(k) * (2 * sf::math::Pi / 16);
            x[k] = std::cos(a);
            y[k] = std::sin(a);
        }
    }
};
const GradientTable kGradients;

float Gradient(std::int32_t ix, std::int32_t iy, std::uint32_t seed, float dx, float dy) {
    const std::uint32_t k = Hash(ix, iy, seed) & 15u;
    return kGradients.x[k] * dx + kGradients.y[k] * dy;
}

}  // namespace

float ValueNoise(float x, float y, std::uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    const float u = Fade(x - fx), v = Fade(y - fy);
    auto value = [&](std::int32_t a, std::int32_t b) {
        return static_cast<float>(Hash(a, b, seed) >> 8) * (2.0f / 16777215.0f) - 1.0f;
    };
    const float top = sf::math::LerpUnclamped(value(ix, iy), value(ix + 1, iy), u);
    const float bottom = sf::math::LerpUnclamped(value(ix, iy + 1), value(ix + 1, iy + 1), u);
    return sf::math::LerpUnclamped(top, bottom, v);
}

float GradientNoise(float x, float y, std::uint32_t seed, int period) {
    const float fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    const float dx = x - fx, dy = y - fy;
    const std::int32_t x0 = Wrap(ix, period), x1 = Wrap(ix + 1, period);
    const std::int32_t y0 = Wrap(iy, period), y1 = Wrap(iy + 1, period);
    const float u = Fade(dx), v = Fade(dy);
    const float top = sf::math::LerpUnclamped(Gradient(x0, y0, seed, dx, dy), Gradient(x1, y0, seed, dx - 1, dy), u);
    const float bottom =
        sf::math::LerpUnclamped(Gradient(x0, y1, seed, dx, dy - 1), Gradient(x1, y1, seed, dx - 1, dy - 1), u);
    // Unit gradients reach at most sqrt(2)/2 in two dimensions; stretch that to 1.
    return sf::math::Clamp(sf::math::LerpUnclamped(top, bottom, v) * 1.41421356f, -1.0f, 1.0f);
}

float FractalNoise(float x, float y, std::uint32_t seed, const FractalSettings& s, int period) {
    float sum = 0, norm = 0, amplitude = 1, frequency = 1;
    for (int i = 0; i < std::max(s.octaves, 1); ++i) {
        // A tiling texture keeps whole periods: each octave's period grows with its frequency.
        const int p = period > 0 ? static_cast<int>(std::lround(static_cast<float>(period) * frequency)) : 0;
        sum += amplitude * GradientNoise(x * frequency, y * frequency, seed + static_cast<std::uint32_t>(i) * 101u, p);
        norm += amplitude;
        amplitude *= s.gain;
        frequency *= s.lacunarity;
    }
    return norm > 0 ? sum / norm : 0.0f;
}

float RidgedNoise(float x, float y, std::uint32_t seed, const FractalSettings& s) {
    // Each octave is folded at zero into a crest and weighted by the octave before it, so
    // detail gathers on the ridges and the valleys stay smooth.
    float sum = 0, norm = 0, amplitude = 1, frequency = 1, weight = 1;
    for (int i = 0; i < std::max(s.octaves, 1); ++i) {
        float signal = 1.0f - std::fabs(GradientNoise(x * frequency, y * frequency, seed + static_cast<std::uint32_t>(i) * 131u));
        signal *= signal * weight;
        weight = sf::math::Clamp01(signal * 2.0f);
        sum += signal * amplitude;
        norm += amplitude;
        amplitude *= s.gain;
        frequency *= s.lacunarity;
    }
    return norm > 0 ? sf::math::Clamp01(sum / norm) : 0.0f;
}

float DuneNoise(float x, float y, std::uint32_t seed, const DuneSettings& s) {
    const sf::Vec2 wind = sf::math::Normalized(glm::length(s.wind) > 0 ? s.wind : sf::Vec2(1, 0));
    const sf::Vec2 across(-wind.y, wind.x);
    const float along = x * wind.x + y * wind.y;
    const float side = x * across.x + y * across.y;
    // Crests bend with a slow noise and break up where a second noise thins them out.
    const float u = along + s.meander * FractalNoise(along * 0.15f, side * 0.25f, seed, {3, 2, 0.5f});
    const float t = u - std::floor(u);
    const float a = sf::math::Clamp(s.asymmetry, 0.05f, 0.95f);
    float h;
    if (t < a) {
        const float k = std::sin(t / a * sf::math::Pi * 0.5f);  // the long windward climb
        h = k * k;
    } else {
        const float k = 1.0f - (t - a) / (1.0f - a);  // the short slip face
        h = k * k * (3 - 2 * k);
    }
    const float strength = 0.55f + 0.45f * FractalNoise(along * 0.2f + 17.0f, side * 0.2f, seed + 7u, {2, 2, 0.5f});
    return sf::math::Clamp01(h * strength);
}

}  // namespace content

// Deterministic 2-D noise for terrain and textures: the same (x, y, seed) always gives the
// same value, on every machine. Lattice cells are one unit wide; scale the input for size.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace content {

struct FractalSettings {
    int octaves = 5;
    float lacunarity = 2;  // frequency factor from one octave to the next
    float gain = 0.5f;     // amplitude factor from one octave to the next
};

// Smoothly interpolated random lattice values, in [-1, 1].
float ValueNoise(float x, float y, std::uint32_t seed);
// Gradient (Perlin-style) noise, in [-1, 1], zero on the lattice points. With a period
// (in cells, > 0) it repeats every `period` units on both axes, for tiling textures.
float GradientNoise(float x, float y, std::uint32_t seed, int period = 0);
// Octaves of gradient noise, normalised back into [-1, 1].
float FractalNoise(float x, float y, std::uint32_t seed, const FractalSettings& settings = {}, int period = 0);
// Ridged multifractal: sharp crests where the noise crosses zero, rough peaks and smoother
// valleys, in [0, 1]. For mountains.
float RidgedNoise(float x, float y, std::uint32_t seed, const FractalSettings& settings = {});

struct DuneSettings {
    sf::Vec2 wind{1, 0.35f};  // the dunes' crests run across this direction
    float asymmetry = 0.75f;  // share of each crest spacing taken by the gentle windward slope
    float meander = 0.6f;     // how far the crests bend, in crest spacings
};
// Rows of wind-shaped dunes, one crest spacing a unit, in [0, 1]. For the desert.
float DuneNoise(float x, float y, std::uint32_t seed, const DuneSettings& settings = {});

}  // namespace content

// Fills a height field with fractal value noise: rolling hills to ridged mountains, the same
// for the same seed. Content builds its worlds with it; tests and benchmarks get a real
// terrain without any data file.
#pragma once

#include <cstdint>

#include "engine/terrain/HeightField.h"

namespace sf {

struct HeightNoiseSettings {
    std::uint32_t seed = 1;
    float height = 1500.0f;      // metres between the lowest and highest possible point
    float wavelength = 6000.0f;  // metres across the largest features
    int octaves = 7;
    float persistence = 0.5f;    // each finer octave's share of the one before
    float ridges = 0.6f;         // 0: rounded hills, 1: sharp ridges
    float baseHeight = 0.0f;     // added to every sample
};

void FillHeightNoise(HeightField& field, const HeightNoiseSettings& settings);

}  // namespace sf

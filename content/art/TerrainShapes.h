// Fills the battle worlds' height fields: ridged mountains for the mountain world, dune seas
// on slow swells for the desert. Same settings and seed, same terrain.
#pragma once

#include <cstdint>

#include "content/art/Noise.h"
#include "engine/terrain/HeightField.h"

namespace content {

struct MountainSettings {
    std::uint32_t seed = 1;
    float baseHeight = 0;      // the valley floor
    float height = 800;        // the highest a peak can rise above it
    float featureSize = 2500;  // metres between the largest ridges
    int octaves = 6;
    float ridgeShare = 0.75f;  // ridged crests against rolling hills
    float valleyFlatness = 1.6f;  // above 1 widens the flat valley floors
};

struct DesertSettings {
    std::uint32_t seed = 1;
    float baseHeight = 0;
    float swellHeight = 60;      // the slow rise and fall under the dunes
    float swellSize = 3000;      // metres
    float duneHeight = 30;
    float duneSpacing = 180;     // metres between crests
    DuneSettings dunes;
};

void FillMountains(sf::HeightField& field, const MountainSettings& settings);
void FillDesert(sf::HeightField& field, const DesertSettings& settings);

}  // namespace content

#include "content/art/TerrainShapes.h"

#include <cmath>

namespace content {

void FillMountains(sf::HeightField& f, const MountainSettings& s) {
    const FractalSettings fractal{s.octaves, 2.0f, 0.5f};
    const float size = std::max(s.featureSize, 1.0f);
    for (int iz = 0; iz < f.samplesZ; ++iz) {
        for (int ix = 0; ix < f.samplesX; ++ix) {
            const float x = static_cast<float>(ix) * f.spacingX() / size;
            const float z = static_cast<float>(iz) * f.spacingZ() / size;
            const float ridges = RidgedNoise(x, z, s.seed, fractal);
            const float hills = FractalNoise(x * 0.7f, z * 0.7f, s.seed + 9u, fractal) * 0.5f + 0.5f;
            // A slow mask gathers the ridges into ranges with open valleys between them.
            const float ranges = sf::math::Clamp01(FractalNoise(x * 0.35f, z * 0.35f, s.seed + 5u, {3, 2, 0.5f}) + 0.6f);
            const float shape = sf::math::Clamp01((s.ridgeShare * ridges + (1 - s.ridgeShare) * hills) * (0.35f + 0.65f * ranges));
            f.at(ix, iz) = s.baseHeight + s.height * std::pow(shape, std::max(s.valleyFlatness, 0.1f));
        }
    }
}

void FillDesert(sf::HeightField& f, const DesertSettings& s) {
    const float swell = std::max(s.swellSize, 1.0f), spacing = std::max(s.duneSpacing, 1.0f);
    const FractalSettings slow{3, 2.0f, 0.5f};
    for (int iz = 0; iz < f.samplesZ; ++iz) {
        for (int ix = 0; ix < f.samplesX; ++ix) {
            const float x = static_cast<float>(ix) * f.spacingX(), z = static_cast<float>(iz) * f.spacingZ();
            const float rise = FractalNoise(x / swell, z / swell, s.seed, slow) * 0.5f + 0.5f;
            const float dunes = DuneNoise(x / spacing, z / spacing, s.seed + 3u, s.dunes);
            f.at(ix, iz) = s.baseHeight + s.swellHeight * rise + s.duneHeight * dunes;
        }
    }
}

}  // namespace content

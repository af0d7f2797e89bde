#include "content/art/TerrainShapes.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

namespace content {
namespace {

// The cores this process may run on (a pinned process has fewer than the machine).
int UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Every sample is its own, so rows are shared out between threads: a battle terrain is the
// longest wait before the first frame. Same heights whatever the thread count.
template <class Row>
void ForEachRow(int rows, const Row& row) {
    constexpr int kRowsPerThread = 32;  // below that a thread costs more than it saves
    const int threads = std::clamp(rows / kRowsPerThread, 1, std::min(UsableCores(), 8));
    auto band = [&](int t) {
        for (int z = rows * t / threads; z < rows * (t + 1) / threads; ++z) row(z);
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(threads - 1));
    int t = 1;
    try {
        for (; t < threads; ++t) helpers.emplace_back(band, t);
    } catch (const std::system_error&) {
        for (; t < threads; ++t) band(t);  // no thread to be had: this one does the rest
    }
    band(0);
    for (std::thread& h : helpers) h.join();
}

}  // namespace

void FillMountains(sf::HeightField& f, const MountainSettings& s) {
    const FractalSettings fractal{s.octaves, 2.0f, 0.5f};
    const float size = std::max(s.featureSize, 1.0f);
    ForEachRow(f.samplesZ, [&](int iz) {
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
    });
}

void FillDesert(sf::HeightField& f, const DesertSettings& s) {
    const float swell = std::max(s.swellSize, 1.0f), spacing = std::max(s.duneSpacing, 1.0f);
    const FractalSettings slow{3, 2.0f, 0.5f};
    ForEachRow(f.samplesZ, [&](int iz) {
        for (int ix = 0; ix < f.samplesX; ++ix) {
            const float x = static_cast<float>(ix) * f.spacingX(), z = static_cast<float>(iz) * f.spacingZ();
            const float rise = FractalNoise(x / swell, z / swell, s.seed, slow) * 0.5f + 0.5f;
            const float dunes = DuneNoise(x / spacing, z / spacing, s.seed + 3u, s.dunes);
            f.at(ix, iz) = s.baseHeight + s.swellHeight * rise + s.duneHeight * dunes;
        }
    });
}

}  // namespace content

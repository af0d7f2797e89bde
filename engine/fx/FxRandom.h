// The small random source each effect carries (PCG32). Effects seed it from the game's
// random source when they start playing, so a seeded run repeats its particles exactly and
// copies of one template still differ.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace sf {

class FxRandom {
public:
    explicit FxRandom(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed);

    std::uint32_t Next();
    float Value();  // [0, 1)
    float Range(float min, float max) { return min + (max - min) * Value(); }
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

private:
    std::uint64_t m_State = 0;
};

}  // namespace sf

/*
 * A small generator for effects: Seed sets its 64-bit state, Next steps it, and the float, circle
 * and sphere draws all consume Next, so equal seeds and equal call order give equal results.
 */
#include "engine/fx/FxRandom.h"

namespace sf {

void FxRandom::Seed(std::uint32_t seed) {
    m_State = 0;
    Next();
    m_State += 0x853c49e6748fea9bULL ^ seed;
    Next();
}

std::uint32_t FxRandom::Next() {
    const std::uint64_t old = m_State;
    m_State = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Dropping 8 bits leaves 24, which a float holds exactly, so the largest result is
// 16777215/16777216, below 1.
float FxRandom::Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

Vec2 FxRandom::InsideUnitCircle() {
    for (;;) {
        Vec2 v(Range(-1, 1), Range(-1, 1));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vec3 FxRandom::InsideUnitSphere() {
    for (;;) {
        Vec3 v(Range(-1, 1), Range(-1, 1), Range(-1, 1));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vec3 FxRandom::OnUnitSphere() {
    for (;;) {
        Vec3 v = InsideUnitSphere();
        const float len = glm::length(v);
        // Retries near the centre, where dividing by a tiny length would be inaccurate.
        if (len > 1e-3f) return v / len;
    }
}

}  // namespace sf

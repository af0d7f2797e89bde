/*
 * Draws all of the game's random values from one shared Mersenne Twister, so the order of calls
 * decides what each caller gets. Floats, vectors and rotations are built on Value(), while
 * integers draw from the engine directly.
 */
#include "engine/core/Random.h"

#include <random>
#include <sstream>

#include "engine/core/StateDigest.h"

namespace sf {
namespace {
std::mt19937& Engine() {
    static std::mt19937 engine(Random::kDefaultSeed);
    return engine;
}
}  // namespace

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

Random::Hold::Hold() : m_Saved(Engine()) {}
Random::Hold::~Hold() { Engine() = m_Saved; }

float Random::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
    // Range(3, 3) returns 3 without a draw, so the sequence does not move.
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Engine());
}

Vec3 Random::InsideUnitSphere() {
    // Points outside the ball are redrawn, which keeps the density even but makes the number of
    // draws vary.
    for (;;) {
        Vec3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        Vec3 v = InsideUnitSphere();
        float len = glm::length(v);
        // Near the centre the direction is mostly rounding error, and a zero length would divide
        // to NaN.
        if (len > 1e-3f) return v / len;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

void Random::AddToDigest(StateDigest& digest) {
    std::ostringstream state;
    state << Engine();
    digest.Add(state.str());
}

Quat Random::Rotation() { return math::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f)); }

}  // namespace sf

// The game's one random source. Seeded (--seed, tests), so a run can be repeated.
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace sf {

class StateDigest;

class Random {
public:
    // The source's state at start-up, until a run seeds it.
    static constexpr std::uint32_t kDefaultSeed = 12345u;

    static void Seed(std::uint32_t seed);
    static float Value();                          // [0, 1]
    static float Range(float min, float max);      // [min, max]
    static int Range(int min, int maxExclusive);   // [min, max); min when the range is empty
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();
    static Vec2 InsideUnitCircle();
    static Quat Rotation();
    // Where the source is in its sequence: runs that drew differently differ.
    static void AddToDigest(StateDigest& digest);

    // Keeps the source where it is for the holder's lifetime: what a scene readies while it
    // loads (a pool starting its copies) then draws nothing a seeded run would see, whatever
    // the pools' sizes.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        std::mt19937 m_Saved;
    };
};

}  // namespace sf

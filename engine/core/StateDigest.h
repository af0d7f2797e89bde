// A fingerprint of the running game's state: two runs that end with the same digest ended in
// the same state, bit for bit. The world feeds it every scene object's name, activity,
// position, rotation and scale, then lets each component and world system add the run-time
// values that decide what happens next (life, ammunition, score, velocities...), then the
// clock and the random source.
//
// Numbers go in by their bits, not rounded: a replay that drifts by one ulp is a replay that
// will drift by metres a minute later, and the digest is there to say so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace sf {

class StateDigest {
public:
    void Add(bool value);
    void Add(int value) { Add(static_cast<std::int64_t>(value)); }
    void Add(std::int64_t value);
    void Add(std::uint64_t value);
    void Add(std::uint32_t value) { Add(static_cast<std::uint64_t>(value)); }
    void Add(float value);
    void Add(double value);
    void Add(const Vec2& value);
    void Add(const Vec3& value);
    void Add(const Quat& value);
    // Its length too, so "ab" + "c" and "a" + "bc" differ.
    void Add(std::string_view text);
    void Add(const char* text) { Add(std::string_view(text)); }

    std::uint64_t value() const { return m_Hash; }
    // Sixteen lower-case hex digits.
    std::string Hex() const;

private:
    void Bytes(const void* data, std::size_t size);

    std::uint64_t m_Hash = 0xcbf29ce484222325ull;  // FNV-1a's offset basis
};

}  // namespace sf

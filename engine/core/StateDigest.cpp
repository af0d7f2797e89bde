/*
 * Folds values into one 64-bit FNV-1a hash, a byte at a time. Each overload ends in Bytes(), so
 * the result depends on the order of calls and on the width each value is stored with.
 */
#include "engine/core/StateDigest.h"

#include <fmt/format.h>

#include <cstring>

namespace sf {

void StateDigest::Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        m_Hash ^= bytes[i];
        m_Hash *= 0x100000001b3ull;  // FNV-1a's prime
    }
}

void StateDigest::Add(bool value) {
    // Fixes the width at one byte with value 0 or 1.
    const unsigned char byte = value ? 1 : 0;
    Bytes(&byte, 1);
}

void StateDigest::Add(std::int64_t value) { Bytes(&value, sizeof value); }
void StateDigest::Add(std::uint64_t value) { Bytes(&value, sizeof value); }

void StateDigest::Add(float value) {
    std::uint32_t bits = 0;
    // Hashing the bits tells apart values that compare equal: 0.0f and -0.0f give different
    // digests.
    std::memcpy(&bits, &value, sizeof bits);
    Bytes(&bits, sizeof bits);
}

void StateDigest::Add(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Bytes(&bits, sizeof bits);
}

void StateDigest::Add(const Vec2& value) {
    Add(value.x);
    Add(value.y);
}

void StateDigest::Add(const Vec3& value) {
    Add(value.x);
    Add(value.y);
    Add(value.z);
}

void StateDigest::Add(const Quat& value) {
    Add(value.x);
    Add(value.y);
    Add(value.z);
    Add(value.w);
}

void StateDigest::Add(std::string_view text) {
    Add(static_cast<std::uint64_t>(text.size()));
    Bytes(text.data(), text.size());
}

// Padded with leading zeros, so a hash of 0xff reads 00000000000000ff.
std::string StateDigest::Hex() const { return fmt::format("{0:016x}", m_Hash); }

}  // namespace sf

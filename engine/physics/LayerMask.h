// A set of the 32 collision layers, one bit a layer, as ray casts, overlap tests and the
// game's hit and contact filters take them.
#pragma once

#include <cstdint>

namespace sf {

using LayerMask = std::uint32_t;

namespace layers {

inline constexpr int Count = 32;
inline constexpr LayerMask All = 0xFFFFFFFFu;
inline constexpr LayerMask None = 0u;
// Objects on this layer are skipped by ray casts that take the default mask.
inline constexpr int IgnoreRaycast = 2;
inline constexpr LayerMask DefaultRaycast = All & ~(1u << IgnoreRaycast);

inline constexpr LayerMask Bit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }
inline constexpr bool Contains(LayerMask mask, int layer) { return (mask & Bit(layer)) != 0; }

}  // namespace layers
}  // namespace sf

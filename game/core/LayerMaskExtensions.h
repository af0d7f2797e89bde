// The layer-in-mask test used by all hit and contact code. A mask is a 32-bit set of the
// engine's 32 collision layers.
#pragma once

#include <cstdint>

namespace game {

class LayerMaskExtensions {
public:
    // True if bit (layer mod 32) is set: layer 33 tests bit 1, layer -1 tests bit 31, the
    // way a shift by the layer number wraps.
    static bool Contains(std::uint32_t mask, int layer);
};

}  // namespace game

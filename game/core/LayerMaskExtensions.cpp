/*
 * Tests one layer's bit by checking that setting it leaves the mask unchanged.
 */
#include "game/core/LayerMaskExtensions.h"

namespace game {

bool LayerMaskExtensions::Contains(std::uint32_t mask, int layer) {
    const std::uint32_t bit = std::uint32_t{1} << (static_cast<unsigned>(layer) & 31u);
    return mask == (mask | bit);
}

}  // namespace game

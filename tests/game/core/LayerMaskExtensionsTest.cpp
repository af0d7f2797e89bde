/*
 * A table of mask and layer pairs checks which bit LayerMaskExtensions::Contains reads: the layer
 * number wraps modulo 32, so 33 reads bit 1 and -1 reads bit 31.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/core/LayerMaskExtensions.h"

namespace game {
namespace {

TEST(LayerMaskExtensions, ContainsTestsTheLayersBitWrappingEvery32Layers) {
    struct Case {
        std::uint32_t mask;
        int layer;
        bool contains;
    };
    const Case cases[] = {
        {0b0000'0001u, 0, true},
        {0b0000'0001u, 1, false},
        {0b0000'0010u, 33, true},   // 33 mod 32 = 1
        {0b0000'0001u, 33, false},
        {0b0000'0001u, 32, true},
        {0x8000'0000u, 31, true},
        {0x8000'0000u, -1, true},   // wraps like a shift by the layer number
        {0x7FFF'FFFFu, 31, false},
        {0xFFFF'FFFFu, 17, true},
        {0x0000'0000u, 17, false},
        {1u << 9, 9, true},
        {1u << 9, 8, false},
    };
    for (const Case& c : cases) {
        // The streamed values name the failing row, since all rows share this line; the mask
        // prints in decimal, 0x80000000 as 2147483648.
        EXPECT_EQ(LayerMaskExtensions::Contains(c.mask, c.layer), c.contains) << "mask " << c.mask << " layer " << c.layer;
    }
}

}  // namespace
}  // namespace game

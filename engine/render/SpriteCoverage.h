// Where a sprite's picture can show. Round and ring-shaped pictures leave most of their
// square clear, and a clear texel blended over the screen still costs its fragment, so images
// draw only these rectangles. Outside them every texel is fully transparent, and so is every
// texel a linear filter reaches into from there: the pixels left out are exactly those the
// full square would have left unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace sf {

class Texture;

struct SpriteCoverage {
    // s0, t0, s1, t1 in fractions of the sprite, s to the right, t up. Empty when nothing shows.
    std::vector<Vec4> rects;
    // The picture they were found on: an edited picture draws whole until found again.
    std::uint64_t textureVersion = 0;

    // The share of the sprite's square the rectangles cover.
    float Area() const;

    // Found from the texture's picture in memory over `uvRect` (x, y from the top, width,
    // height in texture fractions), in cells of at most `maxCells` a side. Null when the
    // picture is not in memory, or when the rectangles would save too little to be worth
    // their triangles.
    static std::shared_ptr<const SpriteCoverage> Find(const Texture& texture, Vec4 uvRect, int maxCells = 32);
};

}  // namespace sf

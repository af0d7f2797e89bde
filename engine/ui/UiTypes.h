// Plain values the UI passes around: rectangles, vertices, rays, alignment.
// UI space is x right, y up. Screen points are pixels from the lower-left corner of the
// window, y up, which is also how scissor rectangles count.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/Math.h"

namespace sf {

// An axis-aligned rectangle by its lower-left corner and its size.
struct UiRectF {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }

    static UiRectF FromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    // The overlap, or an empty rectangle at the nearest spot when there is none.
    UiRectF Intersect(const UiRectF& o) const {
        Vec2 lo = glm::max(min(), o.min());
        Vec2 hi = glm::max(lo, glm::min(max(), o.max()));
        return FromMinMax(lo, hi);
    }
    friend bool operator==(const UiRectF&, const UiRectF&) = default;
};

// A colour as vertices carry it: 8 bits a channel, straight (not premultiplied) alpha.
struct UiColor32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    static UiColor32 From(const Color& c) {
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend bool operator==(const UiColor32&, const UiColor32&) = default;
};

// uv are texture fractions with v counted from the top row of the image, as Sprite::uvRect.
struct UiVertex {
    Vec3 position{0};
    Vec2 uv{0};
    UiColor32 color;
};

enum class UiHAlign { Left, Center, Right };
enum class UiVAlign { Top, Middle, Bottom };

enum class UiBlend { Alpha, Additive };


}  // namespace sf

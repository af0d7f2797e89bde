/*
 * Computes pictures pixel by pixel, sampling at pixel centres. Icons are described as signed
 * distances in a unit square; PaintShape evaluates them and turns the distance into alpha, and
 * taking the minimum of several distances joins the shapes. The rounded panel uses the same
 * distance and coverage helpers directly in pixels. Dots and gradients work from a radius or row
 * instead, and the noise picture samples FractalNoise.
 */
#include "content/art/ProceduralImages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace content {
namespace {

using sf::Color;
using sf::Vec2;

// Coverage of a pixel by a shape from its signed distance in pixels (negative inside).
float Coverage(float distance) { return sf::math::Clamp01(0.5f - distance); }

// Paints a white shape given as a signed distance over coordinates in [-1, 1] (y up), one
// unit being half the picture.
sf::Image PaintShape(int size, const std::function<float(Vec2)>& distance) {
    sf::Image img(size, size, {1, 1, 1, 0});
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Row 0 is the top, so y is flipped: in a picture of size 4, pixel (0, 0) maps to
            // (-0.75, 0.75).
            const Vec2 p((static_cast<float>(x) + 0.5f - half) / half, (half - static_cast<float>(y) - 0.5f) / half);
            // Multiplying by half turns the distance into pixels, which keeps the soft edge one
            // pixel wide at any size.
            img.SetPixel(x, y, {1, 1, 1, Coverage(distance(p) * half)});
        }
    }
    return img;
}

// Signed distance to a convex polygon given counter-clockwise: exact inside and along the
// edges, which is all anti-aliasing needs.
float ConvexDistance(Vec2 p, std::initializer_list<Vec2> points) {
    const std::vector<Vec2> v(points);
    float d = -1e9f;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vec2 a = v[i], b = v[(i + 1) % v.size()];
        const Vec2 e = glm::normalize(b - a);
        // The right-hand normal points outward only for counter-clockwise points: an edge running
        // along +x gives (0, -1), away from the interior above it. Consecutive points must differ,
        // or the normalize above divides by zero.
        const Vec2 outward(e.y, -e.x);
        // The farthest-out edge decides, so a point is inside only when it lies behind every edge.
        d = std::max(d, glm::dot(p - a, outward));
    }
    return d;
}

float BoxDistance(Vec2 p, Vec2 center, Vec2 half) {
    const Vec2 q = glm::abs(p - center) - half;
    // The first term measures outside distance, the second inside depth. With half sizes (3, 2)
    // about the origin, point (6, 6) gives q = (3, 4) and distance 5, while the centre gives -2.
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
}

float EllipseDistance(Vec2 p, Vec2 center, Vec2 radii) {
    // Scaled circle distance: close enough near the edge for smooth pixels.
    const Vec2 q = (p - center) / radii;
    // Scaling by the smaller radius makes the distance exact along the narrow axis.
    return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

}  // namespace

sf::Image MakeSoftDot(int size, float hardness) {
    sf::Image img(size, size, {1, 1, 1, 0});
    const float half = static_cast<float>(size) * 0.5f;
    // Stopping at 0.99 keeps the divisor 1 - core above zero.
    const float core = sf::math::Clamp(hardness, 0.0f, 0.99f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
            const float r = std::sqrt(dx * dx + dy * dy) / half;
            const float t = sf::math::Clamp01((r - core) / (1.0f - core));
            // With hardness 0.5, a pixel at r = 0.75 has t = 0.5 and alpha 0.25 * 2 = 0.5.
            const float a = (1 - t) * (1 - t) * (1 + 2 * t);  // smooth at both ends
            img.SetPixel(x, y, {1, 1, 1, r >= 1 ? 0.0f : a});
        }
    }
    return img;
}

sf::Image MakeRing(int size, float thickness) {
    // Converts pixels to half-picture units: size 64 and thickness 4 give 0.125, so the line
    // covers radii 0.875 to 1.
    const float t = thickness / (static_cast<float>(size) * 0.5f);
    return PaintShape(size, [t](Vec2 p) { return std::fabs(glm::length(p) - (1 - t * 0.5f)) - t * 0.5f; });
}

sf::Image MakeArrow(int size) {
    return PaintShape(size, [](Vec2 p) {
        const float head = ConvexDistance(p, {{0, 0.95f}, {-0.7f, 0.1f}, {0.7f, 0.1f}});
        // The shaft's top at y = 0.15 overlaps the head's base at 0.1, so no seam shows between
        // them.
        const float shaft = BoxDistance(p, {0, -0.4f}, {0.22f, 0.55f});
        return std::min(head, shaft);
    });
}

sf::Image MakeTriangle(int size) {
    return PaintShape(size, [](Vec2 p) { return ConvexDistance(p, {{0, 0.92f}, {-0.8f, -0.85f}, {0.8f, -0.85f}}); });
}

sf::Image MakeAircraftIcon(int size) {
    return PaintShape(size, [](Vec2 p) {
        const float body = EllipseDistance(p, {0, 0.02f}, {0.13f, 0.92f});
        // The left wing lists its mirrored points in the opposite order, because mirroring alone
        // would make them clockwise and flip the normals. Both roots start at 0.1, within the
        // body's half width of 0.13, so they overlap it.
        const float wings = std::min(ConvexDistance(p, {{0.1f, 0.4f}, {0.1f, -0.3f}, {0.9f, -0.34f}, {0.9f, -0.2f}}),
                                     ConvexDistance(p, {{-0.1f, 0.4f}, {-0.9f, -0.2f}, {-0.9f, -0.34f}, {-0.1f, -0.3f}}));
        const float tail = std::min(ConvexDistance(p, {{0.08f, -0.55f}, {0.08f, -0.85f}, {0.45f, -0.9f}, {0.45f, -0.78f}}),
                                    ConvexDistance(p, {{-0.08f, -0.55f}, {-0.45f, -0.78f}, {-0.45f, -0.9f}, {-0.08f, -0.85f}}));
        return std::min({body, wings, tail});
    });
}

sf::Image MakeRoundedPanel(int width, int height, int radius, int border, Color fill, Color borderColor) {
    sf::Image img(width, height, {0, 0, 0, 0});
    const Vec2 half(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
    const auto r = static_cast<float>(radius), b = static_cast<float>(border);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f - half.x, static_cast<float>(y) + 0.5f - half.y);
            // Shrinking the box by r and then subtracting r rounds the corners without changing
            // the outer size. For width 100 and radius 8, the inner half width is 42, and x = 50
            // on the middle row still gives 0. The radius should not exceed half the shorter side,
            // or the inner box turns negative.
            const float d = BoxDistance(p, {0, 0}, half - Vec2(r)) - r;  // negative inside
            const float outside = Coverage(d);
            // Adding b moves the edge inward: with a border of 2, d = -1 gives 0 (border colour)
            // and d = -5 gives 1 (fill).
            const float inner = b > 0 ? Coverage(d + b) : 1.0f;  // inside the border line
            Color c = Mix(borderColor, fill, inner);
            c.a *= outside;
            img.SetPixel(x, y, c);
        }
    }
    return img;
}

sf::Image MakeGradient(int width, int height, Color top, Color bottom) {
    sf::Image img(width, height);
    for (int y = 0; y < height; ++y) {
        // A single row takes the top colour, avoiding 0 / 0.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        const Color c = Mix(top, bottom, t);
        for (int x = 0; x < width; ++x) img.SetPixel(x, y, c);
    }
    return img;
}

sf::Image MakeRadialGradient(int size, Color inner, Color outer) {
    sf::Image img(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
            img.SetPixel(x, y, Mix(inner, outer, std::sqrt(dx * dx + dy * dy) / half));
        }
    }
    return img;
}

sf::Image MakeNoiseImage(int size, std::uint32_t seed, int cells, const FractalSettings& fractal, Color low, Color high) {
    sf::Image img(size, size);
    // Zero cells would also mean a period of 0, which turns wrapping off in the noise.
    cells = std::max(cells, 1);
    const float scale = static_cast<float>(cells) / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Passing cells as the period joins opposite edges: with 256 pixels and 8 cells, the
            // column after the last would sample x = 8, which wraps to lattice column 0.
            const float n = FractalNoise(static_cast<float>(x) * scale, static_cast<float>(y) * scale, seed, fractal, cells);
            // Maps noise from [-1, 1] to [0, 1], so a value of 0 lands midway between the colours.
            img.SetPixel(x, y, Mix(low, high, n * 0.5f + 0.5f));
        }
    }
    return img;
}

}  // namespace content

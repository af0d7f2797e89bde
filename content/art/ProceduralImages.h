// Pictures made by code at start-up: particle sprites, radar icons, panel frames, gradients
// and noise. Shapes are white on transparent (tint them where they are drawn) with
// anti-aliased edges; "up" is toward the first row.
#pragma once

#include <cstdint>

#include "content/art/Noise.h"
#include "engine/render/Image.h"

namespace content {

// Alpha 1 at the centre falling smoothly to 0 at the edge; `hardness` in [0, 1) keeps the
// core solid for that share of the radius.
sf::Image MakeSoftDot(int size, float hardness = 0);
// A circle line `thickness` pixels wide, touching the picture's edges.
sf::Image MakeRing(int size, float thickness);
// An arrow pointing up: a head over a shaft.
sf::Image MakeArrow(int size);
// A triangle pointing up.
sf::Image MakeTriangle(int size);
// A fighter seen from above, nose up: fuselage, swept wings, tailplanes.
sf::Image MakeAircraftIcon(int size);
// A rounded rectangle filling the picture, with a border line; cut as a nine-slice sprite
// with borders of `radius` pixels.
sf::Image MakeRoundedPanel(int width, int height, int radius, int border, sf::Color fill, sf::Color borderColor);
// From `top` in the first row to `bottom` in the last.
sf::Image MakeGradient(int width, int height, sf::Color top, sf::Color bottom);
// From `inner` at the centre to `outer` at the edge circle and beyond.
sf::Image MakeRadialGradient(int size, sf::Color inner, sf::Color outer);
// Fractal noise between two colours that tiles seamlessly; `cells` noise cells across.
sf::Image MakeNoiseImage(int size, std::uint32_t seed, int cells, const FractalSettings& fractal, sf::Color low,
                         sf::Color high);

}  // namespace content

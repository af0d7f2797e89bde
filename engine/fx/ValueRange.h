// Start values of effects: a constant, or a random pick between two values.
#pragma once

#include "engine/core/Math.h"

namespace sf {

struct FloatRange {
    float min = 0;
    float max = 0;

    FloatRange() = default;
    FloatRange(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads as a range
    FloatRange(float a, float b) : min(a), max(b) {}

    bool isConstant() const { return min == max; }
    // The value at `t` in [0, 1] between the two ends; a random t picks a random value.
    float At(float t) const { return min + (max - min) * t; }
};

struct ColorRange {
    Color min;
    Color max;

    ColorRange() = default;
    ColorRange(Color constant) : min(constant), max(constant) {}  // NOLINT
    ColorRange(Color a, Color b) : min(a), max(b) {}

    bool isConstant() const { return min == max; }
    Color At(float t) const { return Color::Lerp(min, max, t); }
};


}  // namespace sf

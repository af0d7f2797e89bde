// Colour over a parameter in [0, 1], from keys joined linearly; outside the keys it holds the
// first and last colours. With no keys it is white.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"

namespace sf {

struct GradientKey {
    float time = 0;
    Color color;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::initializer_list<GradientKey> keys);
    static Gradient Constant(Color c) { return Gradient{{0, c}}; }
    static Gradient Linear(Color from, Color to) { return Gradient{{0, from}, {1, to}}; }

    Color Evaluate(float t) const;
    const std::vector<GradientKey>& keys() const { return m_Keys; }
    void AddKey(GradientKey key);

private:
    std::vector<GradientKey> m_Keys;  // in time order
};

}  // namespace sf

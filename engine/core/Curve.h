// A curve of one value over a parameter, from keys joined smoothly (cubic Hermite with the
// keys' tangents) or linearly. Outside its keys it holds the first and last values.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace sf {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<CurveKey> keys) : m_Keys(keys) {}
    // Keys joined by straight lines.
    static Curve Linear(std::initializer_list<std::pair<float, float>> points);
    static Curve Constant(float value) { return Curve{{0, value, 0, 0}}; }

    float Evaluate(float t) const;
    const std::vector<CurveKey>& keys() const { return m_Keys; }
    void AddKey(CurveKey key);

private:
    std::vector<CurveKey> m_Keys;  // in time order
};

// Three curves evaluated together, one per vector component.
struct Curve3 {
    Curve x, y, z;
    Vec3 Evaluate(float t) const { return {x.Evaluate(t), y.Evaluate(t), z.Evaluate(t)}; }
};

}  // namespace sf

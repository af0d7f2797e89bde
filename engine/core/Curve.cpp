/*
 * Builds keyed curves and samples them. Evaluate searches by time and so needs sorted keys: AddKey
 * keeps that order, while Linear takes its points as given, in increasing time.
 */
#include "engine/core/Curve.h"

#include <algorithm>

namespace sf {

Curve Curve::Linear(std::initializer_list<std::pair<float, float>> points) {
    Curve c;
    std::vector<std::pair<float, float>> p(points);
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Each slope is that of the adjoining segment, which reduces the Hermite form to a
        // straight line. Points (0,0), (2,4), (3,4) give the middle key 2 in and 0 out.
        float slopeIn = i > 0 ? (p[i].second - p[i - 1].second) / (p[i].first - p[i - 1].first) : 0.0f;
        float slopeOut = i + 1 < p.size() ? (p[i + 1].second - p[i].second) / (p[i + 1].first - p[i].first) : 0.0f;
        c.m_Keys.push_back({p[i].first, p[i].second, slopeIn, slopeOut});
    }
    return c;
}

void Curve::AddKey(CurveKey key) {
    // A key goes after those with an equal time, so insertion order decides between them.
    auto at = std::upper_bound(m_Keys.begin(), m_Keys.end(), key.time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    m_Keys.insert(at, key);
}

float Curve::Evaluate(float t) const {
    if (m_Keys.empty()) return 0.0f;
    if (t <= m_Keys.front().time) return m_Keys.front().value;
    if (t >= m_Keys.back().time) return m_Keys.back().value;
    auto hi = std::upper_bound(m_Keys.begin(), m_Keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
    const CurveKey& b = *hi;
    const CurveKey& a = *(hi - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (t - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Hermite basis with tangents scaled to the span.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * a.outTangent * span +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * b.inTangent * span;
}

}  // namespace sf

/*
 * Keeps colour keys sorted by time as they are added, so that evaluation can binary-search for the
 * two keys around a moment and blend them.
 */
#include "engine/fx/Gradient.h"

#include <algorithm>

namespace sf {

Gradient::Gradient(std::initializer_list<GradientKey> keys) {
    for (const GradientKey& k : keys) AddKey(k);
}

void Gradient::AddKey(GradientKey key) {
    // A key with an already used time goes after the earlier ones.
    auto at = std::upper_bound(m_Keys.begin(), m_Keys.end(), key.time,
                               [](float t, const GradientKey& k) { return t < k.time; });
    m_Keys.insert(at, key);
}

Color Gradient::Evaluate(float t) const {
    if (m_Keys.empty()) return {};
    if (t <= m_Keys.front().time) return m_Keys.front().color;
    if (t >= m_Keys.back().time) return m_Keys.back().color;
    // The two returns above guarantee a key on both sides of t.
    auto hi = std::upper_bound(m_Keys.begin(), m_Keys.end(), t,
                               [](float v, const GradientKey& k) { return v < k.time; });
    const GradientKey& b = *hi;
    const GradientKey& a = *(hi - 1);
    const float span = b.time - a.time;
    // Keys at 0.2 and 0.6 with t 0.3 blend by 0.25.
    return span <= 0 ? b.color : Color::Lerp(a.color, b.color, (t - a.time) / span);
}

}  // namespace sf

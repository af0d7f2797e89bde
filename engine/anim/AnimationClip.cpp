/*
 * Keeps each curve's keys and the events sorted as they are added, in whatever order that happens.
 * Sampling can therefore use a binary search, and the length needs only the last entry of each
 * list.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <utility>

namespace sf {

Vec3 AnimationClip::Curve::Sample(float time) const {
    if (keys.empty()) return Vec3(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The early returns leave a time strictly between the first and last keys, so both neighbours
    // exist. Keys at 1 and 3 sampled at 1.5 give f = 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0 ? (time - prev->time) / span : 1.0f;
    return prev->value + (next->value - prev->value) * f;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : m_Name(std::move(name)), m_Length(length > 0 ? length : 0), m_Loop(loop) {}

float AnimationClip::length() const {
    float length = m_Length;
    for (const Curve& c : m_Curves) {
        if (!c.keys.empty()) length = std::max(length, c.keys.back().time);
    }
    if (!m_Events.empty()) length = std::max(length, m_Events.back().time);
    return length;
}

AnimationClip& AnimationClip::AddKey(std::string_view path, AnimatedProperty property, float time, const Vec3& value) {
    time = std::max(time, 0.0f);
    auto curve = std::find_if(m_Curves.begin(), m_Curves.end(),
                              [&](const Curve& c) { return c.path == path && c.property == property; });
    if (curve == m_Curves.end()) {
        m_Curves.push_back({std::string(path), property, {}});
        curve = m_Curves.end() - 1;
    }
    auto& keys = curve->keys;
    auto at = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    // Only an exactly equal time replaces a key; a slightly different one is inserted beside it.
    if (at != keys.end() && at->time == time) at->value = value;
    else keys.insert(at, Key{time, value});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string function, AnimationEventArgs args) {
    time = std::max(time, 0.0f);
    // Searching past equal times keeps simultaneous events in the order they were added.
    auto at = std::upper_bound(m_Events.begin(), m_Events.end(), time, [](float t, const Event& e) { return t < e.time; });
    m_Events.insert(at, Event{time, std::move(function), std::move(args)});
    return *this;
}

}  // namespace sf

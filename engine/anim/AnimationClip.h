// A piece of animation: keyframed local position, rotation (Euler degrees) and scale of
// the animated object or of its descendants by path, interpolated linearly, plus events
// at times that call named operations on the object's components. Clips are shared
// between controllers and their copies; build one, then hand it out as shared_ptr<const>.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEventArgs.h"
#include "engine/core/Math.h"

namespace sf {

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };

class AnimationClip {
public:
    struct Key {
        float time;
        Vec3 value;
    };
    struct Curve {
        std::string path;  // "" is the animated object itself, else a path as Transform::Find takes
        AnimatedProperty property;
        std::vector<Key> keys;  // by time

        // Holds the first and last values outside the keys.
        Vec3 Sample(float time) const;
    };
    struct Event {
        float time;
        std::string function;
        AnimationEventArgs args;
    };

    explicit AnimationClip(std::string name, float length = 0, bool loop = false);

    const std::string& name() const { return m_Name; }
    // The set length, stretched to the last key or event.
    float length() const;
    void SetLength(float seconds) { m_Length = seconds > 0 ? seconds : 0; }
    bool loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }

    // A key at the same time as an existing one replaces it.
    AnimationClip& AddKey(std::string_view path, AnimatedProperty property, float time, const Vec3& value);
    AnimationClip& AddEvent(float time, std::string function, AnimationEventArgs args = {});

    const std::vector<Curve>& curves() const { return m_Curves; }
    const std::vector<Event>& events() const { return m_Events; }  // by time

private:
    std::string m_Name;
    float m_Length;
    bool m_Loop;
    std::vector<Curve> m_Curves;
    std::vector<Event> m_Events;
};

}  // namespace sf

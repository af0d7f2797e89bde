// The argument an animation event hands to the operation it calls: an int, a float or a
// text, whichever the operation reads.
#pragma once

#include <string>
#include <utility>

namespace sf {

struct AnimationEventArgs {
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;

    static AnimationEventArgs Int(int v) { return {v, 0.0f, {}}; }
    static AnimationEventArgs Float(float v) { return {0, v, {}}; }
    static AnimationEventArgs String(std::string v) { return {0, 0.0f, std::move(v)}; }
};

}  // namespace sf

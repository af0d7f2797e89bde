#include "content/audio/CockpitSounds.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Synth.h"

namespace content::sounds {
using namespace synth;

namespace {

constexpr double kPi = 3.14159265358979;

// A buzzy tone: the fundamental with a little of the third and fifth harmonics.
float Buzz(double hz, double t) {
    const double x = 2.0 * kPi * hz * t;
    return static_cast<float>(std::sin(x) + 0.25 * std::sin(3.0 * x) + 0.1 * std::sin(5.0 * x));
}

// Beeps of `hz` lasting `on` seconds, one every `every` seconds from the start, with soft
// edges; silence between and after.
std::vector<float> Beeps(float seconds, float every, float on, double hz, double altHz) {
    std::vector<float> out(static_cast<std::size_t>(Frames(seconds)), 0.0f);
    const int beepFrames = Frames(on);
    const int edge = Frames(0.003f);
    const int count = static_cast<int>(std::lround(seconds / every));
    for (int b = 0; b < count; ++b) {
        const int start = Frames(every * static_cast<float>(b));
        const double tone = (b % 2 == 0) ? hz : altHz;
        for (int i = 0; i < beepFrames; ++i) {
            float gain = 1.0f;
            if (i < edge) gain = static_cast<float>(i) / edge;
            if (beepFrames - 1 - i < edge) gain = static_cast<float>(beepFrames - 1 - i) / edge;
            out[static_cast<std::size_t>(start + i)] += gain * Buzz(tone, static_cast<double>(i) / SampleRate);
        }
    }
    return out;
}

}  // namespace

std::vector<float> MissileAlarm() {
    // Four urgent beeps a second, alternating high and low.
    std::vector<float> out = Beeps(1.0f, 0.25f, 0.14f, 1250.0, 950.0);
    Normalize(out, 0.75f);
    return out;
}

std::vector<float> LockToneSteady() {
    // A continuous tone of whole hertz, so the one-second loop repeats exactly.
    std::vector<float> out(static_cast<std::size_t>(Frames(1.0f)));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = Buzz(1600.0, static_cast<double>(i) / SampleRate);
    Normalize(out, 0.6f);
    return out;
}

std::vector<float> LockToneSearching() {
    // Short chirps, five a second, while the seeker hunts.
    std::vector<float> out = Beeps(1.0f, 0.2f, 0.06f, 1000.0, 1000.0);
    Normalize(out, 0.6f);
    return out;
}

}  // namespace content::sounds

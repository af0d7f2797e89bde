#include "content/audio/InterfaceSounds.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Synth.h"

namespace content::sounds {
using namespace synth;

namespace {

constexpr double kPi = 3.14159265358979;

struct Note {
    double hz;
    float start, length;
};

// A bell-like voice: a few harmonics, quick attack, falling away, soft release. A slight
// waver on long notes (`vibrato` as a fraction of the pitch).
void AddNote(std::vector<float>& mono, const Note& note, float vibrato) {
    const int first = Frames(note.start);
    const int frames = Frames(note.length);
    const int release = Frames(0.02f);
    double phase = 0.0;
    for (int i = 0; i < frames + release && first + i < static_cast<int>(mono.size()); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const double hz = note.hz * (1.0 + vibrato * std::sin(2.0 * kPi * 5.0 * t));
        phase += 2.0 * kPi * hz / SampleRate;
        const float attack = std::min(1.0f, t / 0.005f);
        const float decay = std::exp(-t / std::max(0.3f, note.length * 0.6f));
        const float end = i < frames ? 1.0f : 1.0f - static_cast<float>(i - frames) / release;
        const double voice = std::sin(phase) + 0.25 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase);
        mono[static_cast<std::size_t>(first + i)] += attack * decay * end * static_cast<float>(voice);
    }
}

// Interleaved stereo from one melody: the right channel a little later and softer, which
// widens it without a second line.
std::vector<float> Widen(const std::vector<float>& mono) {
    const int delay = Frames(0.011f);
    std::vector<float> out(mono.size() * 2);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        out[2 * i] = mono[i];
        out[2 * i + 1] = i >= static_cast<std::size_t>(delay) ? 0.85f * mono[i - static_cast<std::size_t>(delay)] : 0.0f;
    }
    return out;
}

std::vector<float> Jingle(const Note* notes, int count, float seconds, float lastVibrato) {
    std::vector<float> mono(static_cast<std::size_t>(Frames(seconds)), 0.0f);
    for (int n = 0; n < count; ++n) AddNote(mono, notes[n], n == count - 1 ? lastVibrato : 0.0f);
    std::vector<float> out = Widen(mono);
    Normalize(out, 0.8f);
    return out;
}

}  // namespace

std::vector<float> UiClick() {
    std::vector<float> out(static_cast<std::size_t>(Frames(0.04f)));
    Noise white(0xC11C0007u);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float ping = static_cast<float>(std::sin(2.0 * kPi * 2400.0 * t)) * std::exp(-t / 0.006f);
        const float tick = white.Next() * std::exp(-t / 0.0015f) * 0.5f;
        out[i] = ping + tick;
    }
    FadeEdges(out, Frames(0.0005f));
    Normalize(out, 0.7f);
    return out;
}

std::vector<float> VictoryJingle() {
    // C, E, G rising, then the octave held.
    const Note notes[] = {{523.25, 0.00f, 0.14f}, {659.26, 0.15f, 0.14f}, {783.99, 0.30f, 0.14f},
                          {1046.50, 0.45f, 0.90f}};
    return Jingle(notes, 4, 1.5f, 0.0f);
}

std::vector<float> FailureJingle() {
    // Falling semitones, the last one sagging with a waver.
    const Note notes[] = {{392.00, 0.00f, 0.35f}, {369.99, 0.40f, 0.35f}, {349.23, 0.80f, 0.35f},
                          {329.63, 1.20f, 0.90f}};
    return Jingle(notes, 4, 2.2f, 0.012f);
}

}  // namespace content::sounds

#include "content/audio/EngineSounds.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Synth.h"

namespace content::sounds {
using namespace synth;

namespace {
// Both engine loops last two seconds: every tone in them is a multiple of 0.5 Hz, so the
// tones repeat exactly and only the noise needs a crossfade at the seam.
constexpr float kLoopSeconds = 2.0f;
}  // namespace

std::vector<float> JetEngineHum() {
    const int frames = Frames(kLoopSeconds);
    const int overlap = Frames(0.25f);

    // Air noise: a low roar and a thinner hiss above it.
    std::vector<float> noise(static_cast<std::size_t>(frames + overlap));
    Noise white(0x1E7E0001u);
    LowPass roar(350.0f);
    BandPass hiss(2800.0f, 0.7f);
    for (float& s : noise) {
        const float w = white.Next();
        s = 0.9f * roar.Process(w) + 0.12f * hiss.Process(w);
    }
    std::vector<float> out = CrossfadeLoop(noise, frames);

    // Rumble harmonics of the spool and the compressor's whine with a slow waver.
    struct Partial {
        double hz, amplitude;
    };
    const Partial rumble[] = {{60.0, 0.30}, {120.0, 0.22}, {180.0, 0.12}, {240.0, 0.08}, {420.0, 0.04}};
    const double whineHz = 1850.0, waverHz = 3.0, waverDepthHz = 12.0;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        double tone = 0.0;
        for (const auto& p : rumble) tone += p.amplitude * std::sin(2.0 * 3.14159265358979 * p.hz * t);
        const double whinePhase = 2.0 * 3.14159265358979 * whineHz * t -
                                  (waverDepthHz / waverHz) * std::cos(2.0 * 3.14159265358979 * waverHz * t);
        tone += 0.05 * std::sin(whinePhase);
        out[static_cast<std::size_t>(i)] += static_cast<float>(tone);
    }
    Normalize(out, 0.8f);
    return out;
}

std::vector<float> AfterburnerRoar() {
    const int frames = Frames(kLoopSeconds);
    const int overlap = Frames(0.25f);
    std::vector<float> longer(static_cast<std::size_t>(frames + overlap), 0.0f);

    Noise white(0xAF7E0002u);
    LowPass body(1800.0f), rumble(110.0f), surge(3.0f);
    BandPass crackleTone(3500.0f, 1.5f);
    float crackle = 0.0f;
    for (float& s : longer) {
        const float w = white.Next();
        // A slow, uneven surge in loudness, as the flame breathes.
        const float level = 0.8f + 6.0f * surge.Process(white.Next());
        // Sparse pops: about forty a second, each a tiny decaying burst.
        if (white.Next() > 0.9982f) crackle = white.Uniform(0.6f, 1.0f);
        crackle *= 0.992f;
        s = level * (0.7f * body.Process(w) + 1.6f * rumble.Process(w)) + crackle * crackleTone.Process(w) * 2.0f;
    }
    std::vector<float> out = CrossfadeLoop(longer, frames);
    Normalize(out, 0.85f);
    return out;
}

}  // namespace content::sounds

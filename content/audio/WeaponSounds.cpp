#include "content/audio/WeaponSounds.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Synth.h"

namespace content::sounds {
using namespace synth;

namespace {

constexpr double kPi = 3.14159265358979;

// One round leaving the barrel: a sharp crack, the barrel's bark and a low thump.
std::vector<float> GunShot(Noise& random) {
    const int frames = Frames(0.12f);
    std::vector<float> shot(static_cast<std::size_t>(frames));
    BandPass bark(random.Uniform(800.0f, 1000.0f), 1.2f);
    LowPass dull(5000.0f);
    const float loudness = random.Uniform(0.85f, 1.0f);
    const double thumpHz = random.Uniform(95.0f, 115.0f);
    double phase = 0.0;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float attack = std::min(1.0f, t / 0.0008f);
        const float w = random.Next();
        const float crack = dull.Process(w) * std::exp(-t / 0.005f);
        const float body = bark.Process(w) * 3.0f * std::exp(-t / 0.018f);
        phase += 2.0 * kPi * thumpHz * (1.0 - 0.35 * std::min(1.0f, t / 0.05f)) / SampleRate;
        const float thump = 0.6f * static_cast<float>(std::sin(phase)) * std::exp(-t / 0.03f);
        shot[static_cast<std::size_t>(i)] = loudness * attack * (crack + body + thump);
    }
    return shot;
}

}  // namespace

std::vector<float> MachineGunLoop() {
    // Ten rounds in half a second. Rounds are laid on a loop that wraps, and the seam falls
    // between two rounds, so the loop has no edge of its own.
    constexpr int kRounds = 10;
    constexpr float kInterval = 0.05f;
    std::vector<float> out(static_cast<std::size_t>(Frames(kRounds * kInterval)), 0.0f);
    Noise random(0x6E400003u);
    for (int round = 0; round < kRounds; ++round) {
        AddWrapped(out, GunShot(random), Frames(kInterval * (static_cast<float>(round) + 0.5f)));
    }
    Normalize(out, 0.85f);
    return out;
}

std::vector<float> MissileIgnition() {
    const int frames = Frames(1.4f);
    std::vector<float> out(static_cast<std::size_t>(frames));
    Noise white(0x15510004u);
    LowPass blast(6000.0f);
    BandPass whoosh(300.0f, 0.9f);
    double phase = 0.0;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float w = white.Next();
        // The bang of the motor lighting, its cutoff falling as it dies away.
        blast.SetCutoff(800.0f + 5200.0f * std::exp(-t / 0.06f));
        const float bang = blast.Process(w) * std::exp(-t / 0.08f) * 1.4f;
        // The rush of the exhaust rising in pitch as the missile speeds off.
        whoosh.Set(300.0f + 2200.0f * std::min(1.0f, t / 0.6f), 0.9f);
        const float rise = std::min(1.0f, t / 0.05f) * std::exp(-t / 0.7f);
        const float rush = whoosh.Process(w) * 2.2f * rise;
        phase += 2.0 * kPi * 60.0 / SampleRate;
        const float thump = 0.7f * static_cast<float>(std::sin(phase)) * std::exp(-t / 0.1f);
        const float attack = std::min(1.0f, t / 0.001f);
        out[static_cast<std::size_t>(i)] = attack * (bang + rush + thump);
    }
    FadeEdges(out, Frames(0.002f));
    // Let the tail die away rather than stop.
    const int tail = Frames(0.3f);
    for (int i = 0; i < tail; ++i) out[static_cast<std::size_t>(frames - tail + i)] *= 1.0f - static_cast<float>(i) / tail;
    Normalize(out, 0.9f);
    return out;
}

std::vector<float> MissileFlightLoop() {
    const int frames = Frames(1.5f);
    const int overlap = Frames(0.2f);
    std::vector<float> longer(static_cast<std::size_t>(frames + overlap));
    Noise white(0xF1170005u);
    BandPass hiss(2500.0f, 0.8f);
    LowPass rumble(300.0f);
    for (std::size_t i = 0; i < longer.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const float w = white.Next();
        // The motor flutters twelve times a second (eighteen whole cycles in the loop).
        const float flutter = 1.0f + 0.15f * static_cast<float>(std::sin(2.0 * kPi * 12.0 * t));
        longer[i] = flutter * (hiss.Process(w) * 1.5f + rumble.Process(w) * 2.0f);
    }
    std::vector<float> out = CrossfadeLoop(longer, frames);
    Normalize(out, 0.8f);
    return out;
}

std::vector<float> Explosion() {
    const int frames = Frames(2.5f);
    std::vector<float> out(static_cast<std::size_t>(frames));
    Noise white(0xB0070006u);
    LowPass boom(4000.0f);
    BandPass debris(1800.0f, 2.0f);
    float crackle = 0.0f;
    double phase = 0.0;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float w = white.Next();
        boom.SetCutoff(180.0f + 4000.0f * std::exp(-t / 0.25f));
        const float envelope = (1.0f - std::exp(-t / 0.004f)) * std::exp(-t / 0.6f);
        const float body = boom.Process(w) * 2.5f * envelope;
        // The shock's low thud, sagging in pitch.
        phase += 2.0 * kPi * (35.0 + 35.0 * std::exp(-t / 0.3)) / SampleRate;
        const float thud = 0.8f * static_cast<float>(std::sin(phase)) * std::exp(-t / 0.35f) * std::min(1.0f, t / 0.003f);
        // Debris and secondary pops over the first second.
        if (t < 1.0f && white.Next() > 0.9990f) crackle = white.Uniform(0.5f, 1.0f) * (1.0f - t);
        crackle *= 0.995f;
        out[static_cast<std::size_t>(i)] = body + thud + crackle * debris.Process(w) * 3.0f;
    }
    const int tail = Frames(0.4f);
    for (int i = 0; i < tail; ++i) out[static_cast<std::size_t>(frames - tail + i)] *= 1.0f - static_cast<float>(i) / tail;
    Normalize(out, 0.9f);
    return out;
}

}  // namespace content::sounds

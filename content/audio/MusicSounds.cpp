#include "content/audio/MusicSounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "content/audio/Synth.h"

namespace content::sounds {
using namespace synth;

namespace {

constexpr double kPi = 3.14159265358979;

double Hz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// Attack, decay toward a sustain level, held for a while, then released to silence; worked
// out sample by sample with no exp() a sample, since the themes are made of thousands of notes.
class Envelope {
public:
    Envelope(float attack, float decay, float sustain, float held, float release)
        : m_Attack(std::max(1, Frames(attack))),
          m_Held(std::max(1, Frames(held))),
          m_Release(std::max(1, Frames(release))),
          m_Sustain(sustain),
          m_Step(static_cast<float>(std::exp(-1.0 / (std::max(decay, 1e-3f) * SampleRate)))) {}

    int frames() const { return m_Held + m_Release; }

    float Next() {
        const float rise = m_I < m_Attack ? static_cast<float>(m_I + 1) / m_Attack : 1.0f;
        float level = rise * (m_Sustain + (1.0f - m_Sustain) * m_Fall);
        m_Fall *= m_Step;
        if (m_I >= m_Held) {
            const float left = 1.0f - static_cast<float>(m_I - m_Held) / m_Release;
            level *= left * left;
        }
        ++m_I;
        return level;
    }

private:
    int m_Attack, m_Held, m_Release;
    float m_Sustain, m_Step;
    float m_Fall = 1.0f;
    int m_I = 0;
};

// A sawtooth with its jump smoothed (polyBLEP), so high notes do not alias into hiss.
class Saw {
public:
    explicit Saw(double hz, double startPhase = 0.0) : m_Dt(hz / SampleRate), m_Phase(startPhase) {}
    float Next(double rate = 1.0) {
        const double dt = m_Dt * rate;
        double v = 2.0 * m_Phase - 1.0;
        if (m_Phase < dt) {
            const double x = m_Phase / dt;
            v -= x + x - x * x - 1.0;
        } else if (m_Phase > 1.0 - dt) {
            const double x = (m_Phase - 1.0) / dt;
            v -= x * x + x + x + 1.0;
        }
        m_Phase += dt;
        if (m_Phase >= 1.0) m_Phase -= 1.0;
        return static_cast<float>(v);
    }

private:
    double m_Dt, m_Phase;
};

// A sine turned by a rotation each sample; its harmonics follow from the one phase.
class Phasor {
public:
    explicit Phasor(double hz) : m_C(std::cos(2.0 * kPi * hz / SampleRate)), m_S(std::sin(2.0 * kPi * hz / SampleRate)) {}
    void Next() {
        const double x = m_X * m_C - m_Y * m_S;
        m_Y = m_X * m_S + m_Y * m_C;
        m_X = x;
    }
    float sin1() const { return static_cast<float>(m_Y); }
    float sin2() const { return static_cast<float>(2.0 * m_Y * m_X); }
    float sin3() const { return static_cast<float>(m_Y * (3.0 - 4.0 * m_Y * m_Y)); }

private:
    double m_C, m_S, m_X = 1.0, m_Y = 0.0;
};

// Soft pad: two detuned saws through a gentle two-pole low-pass. With `pumpBeat` set the
// level dips at every beat from the note's start, the push that drives the battle.
std::vector<float> Pad(int note, float held, float attack, float release, float cutoff, int pumpBeat = 0) {
    Envelope env(attack, 1.0f, 1.0f, held, release);
    std::vector<float> out(static_cast<std::size_t>(env.frames()));
    const double hz = Hz(note);
    Saw a(hz * 0.9965, 0.0), b(hz * 1.0035, 0.37);
    LowPass first(cutoff), second(cutoff);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float level = env.Next();
        if (pumpBeat > 0) {
            const float into = static_cast<float>(static_cast<int>(i) % pumpBeat) / SampleRate;
            const float dip = into < 0.012f ? into / 0.012f : std::exp(-(into - 0.012f) / 0.11f);
            level *= 1.0f - 0.6f * dip;
        }
        out[i] = level * second.Process(first.Process(0.5f * (a.Next() + b.Next())));
    }
    return out;
}

// A struck bell or glass: the fundamental rings, the overtones die first.
std::vector<float> Bell(int note, float ring) {
    Envelope env(0.004f, ring * 0.5f, 0.0f, ring, 0.05f);
    std::vector<float> out(static_cast<std::size_t>(env.frames()));
    Phasor p(Hz(note));
    float second = 0.35f, third = 0.12f;
    const float secondStep = static_cast<float>(std::exp(-1.0 / (0.18 * SampleRate)));
    const float thirdStep = static_cast<float>(std::exp(-1.0 / (0.06 * SampleRate)));
    for (float& s : out) {
        p.Next();
        s = env.Next() * (p.sin1() + second * p.sin2() + third * p.sin3());
        second *= secondStep;
        third *= thirdStep;
    }
    return out;
}

// Round bass: a sine with a little of its octave, and a filtered saw for the bite of its
// attack (`bite` 0 none).
std::vector<float> Bass(int note, float held, float bite) {
    Envelope env(0.006f, 0.25f, 0.7f, held, 0.06f);
    std::vector<float> out(static_cast<std::size_t>(env.frames()));
    const double hz = Hz(note);
    Phasor p(hz);
    Saw saw(hz);
    LowPass tone(900.0f);
    float edge = bite;
    const float edgeStep = static_cast<float>(std::exp(-1.0 / (0.07 * SampleRate)));
    for (float& s : out) {
        p.Next();
        s = env.Next() * (p.sin1() + 0.3f * p.sin2() + edge * tone.Process(saw.Next()));
        edge *= edgeStep;
    }
    return out;
}

// Plucked synth string: a saw whose brightness falls away quickly.
std::vector<float> Pluck(int note, float held) {
    Envelope env(0.002f, 0.09f, 0.15f, held, 0.04f);
    std::vector<float> out(static_cast<std::size_t>(env.frames()));
    Saw saw(Hz(note));
    LowPass first(4000.0f), second(4000.0f);
    float cutoff = 4000.0f;
    const float cutoffStep = static_cast<float>(std::exp(-32.0 / (0.08 * SampleRate)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % 32 == 0) {
            cutoff = std::max(500.0f, cutoff * cutoffStep);
            first.SetCutoff(cutoff);
            second.SetCutoff(cutoff);
        }
        out[i] = env.Next() * second.Process(first.Process(saw.Next()));
    }
    return out;
}

// Singing lead: two saws a hair apart, a warm low-pass and a vibrato that comes in late.
std::vector<float> Lead(int note, float held) {
    Envelope env(0.012f, 0.4f, 0.75f, held, 0.09f);
    std::vector<float> out(static_cast<std::size_t>(env.frames()));
    const double hz = Hz(note);
    Saw a(hz * 0.998), b(hz * 1.002, 0.5);
    LowPass first(2600.0f), second(3200.0f);
    Phasor wobble(5.2);
    const int vibratoFrom = Frames(0.22f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        wobble.Next();
        const float depth = static_cast<int>(i) < vibratoFrom ? 0.0f : 0.006f;
        const double rate = 1.0 + depth * wobble.sin1();
        out[i] = env.Next() * second.Process(first.Process(0.5f * (a.Next(rate) + b.Next(rate))));
    }
    return out;
}

// Breathy flute: a sine with a touch of its octave, slow to speak, and a little air.
std::vector<float> Flute(int note, float held) {
    Envelope env(0.09f, 0.8f, 0.8f, held, 0.35f);
    std::vector<float> out(static_cast<std::size_t>(env.frames()));
    Phasor p(Hz(note));
    Noise air(static_cast<std::uint32_t>(0xF1u + note));
    BandPass breath(static_cast<float>(Hz(note)) * 2.0f, 2.0f);
    for (float& s : out) {
        p.Next();
        s = env.Next() * (p.sin1() + 0.15f * p.sin2() + 0.2f * breath.Process(air.Next()));
    }
    return out;
}

std::vector<float> Kick() {
    std::vector<float> out(static_cast<std::size_t>(Frames(0.32f)));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        phase += 2.0 * kPi * (48.0 + 95.0 * std::exp(-t / 0.028f)) / SampleRate;
        const float attack = std::min(1.0f, t / 0.0015f);
        out[i] = attack * std::exp(-t / 0.12f) * static_cast<float>(std::sin(phase));
    }
    FadeEdges(out, Frames(0.01f));
    return out;
}

std::vector<float> Snare() {
    std::vector<float> out(static_cast<std::size_t>(Frames(0.22f)));
    Noise white(0x5A4E0001u);
    BandPass body(1900.0f, 0.7f);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        phase += 2.0 * kPi * 185.0 / SampleRate;
        const float attack = std::min(1.0f, t / 0.001f);
        const float rattle = 1.6f * body.Process(white.Next()) * std::exp(-t / 0.06f);
        const float tone = 0.5f * static_cast<float>(std::sin(phase)) * std::exp(-t / 0.04f);
        out[i] = attack * (rattle + tone);
    }
    FadeEdges(out, Frames(0.01f));
    return out;
}

std::vector<float> Hat() {
    std::vector<float> out(static_cast<std::size_t>(Frames(0.06f)));
    Noise white(0x4A770002u);
    LowPass below(6000.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float w = white.Next();
        out[i] = (w - below.Process(w)) * std::exp(-t / 0.014f);
    }
    FadeEdges(out, Frames(0.003f));
    return out;
}

// The theme being laid down: a stereo loop that wraps, and a mono send that comes back at the
// end as a ping-pong echo, itself wrapping, so echoes of the last notes fall on the first bars.
class Loop {
public:
    Loop(int beatFrames, int bars) : m_Beat(beatFrames), m_Frames(beatFrames * 4 * bars) {
        m_Stereo.assign(static_cast<std::size_t>(m_Frames) * 2, 0.0f);
        m_Send.assign(static_cast<std::size_t>(m_Frames), 0.0f);
    }

    // Where a beat falls. Everything sits an eighth of a beat late, so the loop's seam lies
    // between notes rather than on the downbeat where they all start at once.
    int At(double beats) const { return m_Beat / 8 + static_cast<int>(std::lround(beats * m_Beat)); }
    float Beats(double beats) const { return static_cast<float>(beats * m_Beat / SampleRate); }
    int beatFrames() const { return m_Beat; }

    // `pan` from -1 (left) to 1 (right), equal power; `send` of it goes to the echo.
    void Add(const std::vector<float>& part, int at, float gain, float pan, float send = 0.0f) {
        const float angle = static_cast<float>((std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi / 4.0);
        const float left = gain * std::cos(angle), right = gain * std::sin(angle);
        const auto n = static_cast<std::size_t>(m_Frames);
        for (std::size_t i = 0; i < part.size(); ++i) {
            const std::size_t f = (static_cast<std::size_t>(at) + i) % n;
            m_Stereo[2 * f] += left * part[i];
            m_Stereo[2 * f + 1] += right * part[i];
        }
        if (send > 0.0f) {
            std::vector<float> scaled(part.size());
            for (std::size_t i = 0; i < part.size(); ++i) scaled[i] = gain * send * part[i];
            AddWrapped(m_Send, scaled, at);
        }
    }

    // The send comes back `taps` times, every `spacing` frames, left and right in turn, each
    // `feedback` times the one before, a little darker each time.
    std::vector<float> Finish(int spacing, float feedback, int taps, float peak) {
        const auto n = static_cast<std::size_t>(m_Frames);
        std::vector<float> echo = m_Send;
        float gain = 1.0f;
        for (int tap = 1; tap <= taps; ++tap) {
            gain *= feedback;
            // Darkened over two laps so the filter has settled when the kept lap begins.
            LowPass dark(3500.0f / tap);
            std::vector<float> darker(n);
            for (int lap = 0; lap < 2; ++lap) {
                for (std::size_t i = 0; i < n; ++i) darker[i] = dark.Process(echo[i]);
            }
            echo.swap(darker);
            const std::size_t side = tap % 2 == 1 ? 1 : 0;
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t f = (i + static_cast<std::size_t>(spacing) * static_cast<std::size_t>(tap)) % n;
                m_Stereo[2 * f + side] += gain * echo[i];
                m_Stereo[2 * f + (1 - side)] += 0.3f * gain * echo[i];
            }
        }
        Normalize(m_Stereo, peak);
        return std::move(m_Stereo);
    }

private:
    int m_Beat, m_Frames;
    std::vector<float> m_Stereo;
    std::vector<float> m_Send;
};

struct Chord {
    int root;      // the bass note
    int tones[4];  // the pad's voicing, low to high
};

}  // namespace

std::vector<float> HangarTheme() {
    Loop loop(SampleRate * 60 / 80, 8);
    const Chord chords[8] = {
        {38, {50, 54, 57, 61}},  // Dmaj7
        {35, {50, 54, 57, 59}},  // Bm7
        {31, {50, 54, 55, 59}},  // Gmaj7
        {33, {52, 57, 59, 61}},  // A add 9
        {35, {50, 54, 57, 59}},  // Bm7
        {30, {49, 52, 54, 57}},  // F#m7
        {31, {50, 54, 55, 59}},  // Gmaj7
        {33, {52, 55, 57, 61}},  // A7, back home to D
    };
    const float pans[4] = {-0.55f, -0.18f, 0.18f, 0.55f};
    const int arpeggio[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& chord = chords[bar];
        const double first = bar * 4.0;
        for (int v = 0; v < 4; ++v) {
            loop.Add(Pad(chord.tones[v], loop.Beats(4), 0.6f, 1.4f, 950.0f), loop.At(first), 0.075f, pans[v]);
        }
        loop.Add(Bass(chord.root, loop.Beats(2.4), 0.0f), loop.At(first), 0.34f, 0.0f);
        loop.Add(Bass(chord.root + 12, loop.Beats(0.4), 0.0f), loop.At(first + 2.5), 0.2f, 0.0f);
        loop.Add(Bass(chord.root, loop.Beats(0.9), 0.0f), loop.At(first + 3.0), 0.28f, 0.0f);
        for (int step = 0; step < 8; ++step) {
            const int index = arpeggio[step];
            const int note = index < 4 ? chord.tones[index] + 12 : chord.tones[0] + 24;
            const float pan = step % 2 == 0 ? -0.35f : 0.35f;
            loop.Add(Bell(note, 0.9f), loop.At(first + step * 0.5), step == 0 ? 0.17f : 0.13f, pan, 0.5f);
        }
    }
    // A flute over the second half, answering the chords down to the turn home.
    struct Note {
        double beat, length;
        int note;
    };
    const Note melody[] = {
        {16, 2, 78}, {18, 1, 76}, {19, 1, 74},      // Bm7
        {20, 3, 73}, {23, 1, 69},                   // F#m7
        {24, 1.5, 71}, {25.5, 0.5, 74}, {26, 2, 78},  // Gmaj7
        {28, 2, 76}, {30, 1, 79}, {31, 1, 73},      // A7
    };
    for (const Note& n : melody) loop.Add(Flute(n.note, loop.Beats(n.length * 0.95)), loop.At(n.beat), 0.12f, -0.1f, 0.4f);

    return loop.Finish(loop.beatFrames() * 3 / 4, 0.45f, 4, 0.7f);
}

std::vector<float> BattleTheme() {
    Loop loop(SampleRate * 60 / 140, 16);
    const int beat = loop.beatFrames();
    const Chord chords[8] = {
        {40, {52, 55, 59, 64}},  // Em
        {36, {52, 55, 60, 64}},  // C
        {43, {50, 55, 59, 62}},  // G
        {38, {50, 54, 57, 62}},  // D
        {40, {52, 55, 59, 64}},  // Em
        {36, {52, 55, 60, 64}},  // C
        {45, {52, 57, 60, 64}},  // Am
        {47, {51, 54, 59, 63}},  // B, pulling back to Em
    };
    const float pans[4] = {-0.5f, -0.15f, 0.15f, 0.5f};
    const int bassSteps[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    const int arpeggio[16] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 3, 2, 1, 0};
    for (int bar = 0; bar < 16; ++bar) {
        const Chord& chord = chords[bar % 8];
        const double first = bar * 4.0;
        for (int v = 0; v < 4; ++v) {
            loop.Add(Pad(chord.tones[v], loop.Beats(4), 0.03f, 0.25f, 1700.0f, beat), loop.At(first), 0.06f, pans[v]);
        }
        for (int step = 0; step < 8; ++step) {
            loop.Add(Bass(chord.root + bassSteps[step], loop.Beats(0.42), 0.8f), loop.At(first + step * 0.5), 0.3f,
                     0.0f);
        }
        for (int step = 0; step < 16; ++step) {
            const float pan = step % 2 == 0 ? -0.5f : 0.5f;
            loop.Add(Pluck(chord.tones[arpeggio[step]] + 12, loop.Beats(0.2)), loop.At(first + step * 0.25),
                     step % 4 == 0 ? 0.09f : 0.065f, pan, 0.3f);
        }
    }

    // The lead sings over the second time round the chords.
    struct Note {
        double beat, length;
        int note;
    };
    const Note melody[] = {
        {0, 1, 71},    {1, 1, 76},    {2, 1.5, 79},  {3.5, 0.5, 78},               // Em
        {4, 2, 76},    {6, 1, 74},    {7, 1, 76},                                   // C
        {8, 1, 74},    {9, 1, 71},    {10, 1, 74},   {11, 1, 79},                   // G
        {12, 2, 78},   {14, 1, 76},   {15, 1, 74},                                  // D
        {16, 1.5, 76}, {17.5, 0.5, 79}, {18, 2, 83},                                // Em
        {20, 1, 81},   {21, 1, 79},   {22, 2, 76},                                  // C
        {24, 1, 81},   {25, 1, 79},   {26, 1, 76},   {27, 1, 74},                   // Am
        {28, 2, 75},   {30, 1, 78},   {31, 1, 71},                                  // B
    };
    for (const Note& n : melody) {
        loop.Add(Lead(n.note, loop.Beats(n.length * 0.92)), loop.At(32.0 + n.beat), 0.13f, 0.08f, 0.35f);
    }

    const std::vector<float> kick = Kick(), snare = Snare(), hat = Hat();
    for (int b = 0; b < 64; ++b) {
        loop.Add(kick, loop.At(b), 0.55f, 0.0f);
        if (b % 2 == 1) loop.Add(snare, loop.At(b), 0.28f, -0.1f);
        loop.Add(hat, loop.At(b), 0.035f, 0.35f);
        loop.Add(hat, loop.At(b + 0.5), 0.08f, 0.35f);
    }
    // A little roll into the turn of each eight bars.
    for (double roll : {31.5, 31.75, 63.5, 63.75}) loop.Add(snare, loop.At(roll), 0.14f, -0.1f);

    return loop.Finish(beat * 3 / 4, 0.35f, 3, 0.75f);
}

}  // namespace content::sounds

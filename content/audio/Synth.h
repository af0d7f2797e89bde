// The small signal kit the game's sounds are made from: a seeded noise source, one-pole and
// two-pole filters, and the helpers that make a looping clip seamless and keep every clip
// inside [-1, 1]. Everything is deterministic: the same seed gives the same samples.
#pragma once

#include <cstdint>
#include <vector>

namespace content::synth {

inline constexpr int SampleRate = 44100;
inline constexpr float TwoPi = 6.28318530717959f;

// Frames in `seconds` at the sound rate.
int Frames(float seconds);

// White noise in [-1, 1] from a fixed seed (xorshift; independent of the game's random source).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_State(seed ? seed : 0x9E3779B9u) {}
    float Next();                  // [-1, 1]
    float Uniform(float lo, float hi);

private:
    std::uint32_t m_State;
};

// One-pole low-pass: smooths toward the input with a cutoff in hertz.
class LowPass {
public:
    explicit LowPass(float cutoff);
    void SetCutoff(float cutoff);
    float Process(float x);

private:
    float m_A = 0, m_Y = 0;
};

// Two-pole resonant band-pass (constant peak gain), centre and bandwidth in hertz.
class BandPass {
public:
    BandPass(float centre, float q);
    void Set(float centre, float q);
    float Process(float x);

private:
    float m_B0 = 0, m_B2 = 0, m_A1 = 0, m_A2 = 0;
    float m_X1 = 0, m_X2 = 0, m_Y1 = 0, m_Y2 = 0;
};

// Turns `frames + overlap` samples of noise-like sound into a loop of `frames`: the tail past
// the loop end fades into the loop start with an equal-power crossfade, so the last sample
// flows into the first. For content that is uncorrelated across the loop length (noise);
// periodic tones made to fit the loop length need no help.
std::vector<float> CrossfadeLoop(const std::vector<float>& longer, int frames);

// Adds `part` into `loop` starting at `at`, wrapping around its end: a sound event that
// overruns the loop end continues at its start, so an event-made loop is seamless.
void AddWrapped(std::vector<float>& loop, const std::vector<float>& part, int at);

// Scales so the largest magnitude is `peak` (silence stays silence).
void Normalize(std::vector<float>& samples, float peak);

// Raised-cosine fade in over the first and fade out over the last `frames` samples.
void FadeEdges(std::vector<float>& samples, int frames);

}  // namespace content::synth

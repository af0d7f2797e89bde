/*
 * Produces sample values one at a time and then shapes whole buffers of them. A recipe feeds Noise
 * values through the filters, collects the results in a vector, and hands that to the loop, fade
 * and level functions. Each filter remembers its earlier samples, so input must arrive in time
 * order and each independent sound needs its own filter object.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

int Frames(float seconds) { return static_cast<int>(std::lround(seconds * SampleRate)); }

// The shifts never turn a nonzero state into zero, which is why the constructor replaces a zero
// seed. The 32-bit state divided by 2^31 spans 0 to 2, so a state of 0x80000000 gives 0.
float Noise::Next() {
    m_State ^= m_State << 13;
    m_State ^= m_State >> 17;
    m_State ^= m_State << 5;
    return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
}

float Noise::Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

LowPass::LowPass(float cutoff) { SetCutoff(cutoff); }

// Only the coefficient changes and m_Y is kept, so a recipe can sweep the cutoff on every sample
// without restarting the filter.
void LowPass::SetCutoff(float cutoff) {
    m_A = 1.0f - std::exp(-TwoPi * std::max(cutoff, 1.0f) / SampleRate);
}

float LowPass::Process(float x) {
    m_Y += m_A * (x - m_Y);
    return m_Y;
}

BandPass::BandPass(float centre, float q) { Set(centre, q); }

void BandPass::Set(float centre, float q) {
    // The usual constant 0 dB peak band-pass biquad.
    const float w = TwoPi * std::clamp(centre, 10.0f, SampleRate * 0.45f) / SampleRate;
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.1f));
    const float a0 = 1.0f + alpha;
    m_B0 = alpha / a0;
    m_B2 = -alpha / a0;
    m_A1 = -2.0f * std::cos(w) / a0;
    m_A2 = (1.0f - alpha) / a0;
}

float BandPass::Process(float x) {
    const float y = m_B0 * x + m_B2 * m_X2 - m_A1 * m_Y1 - m_A2 * m_Y2;
    m_X2 = m_X1;
    m_X1 = x;
    m_Y2 = m_Y1;
    m_Y1 = y;
    return y;
}

// Needs at least `frames` samples and an overlap no longer than the loop. With 66150 frames and
// 8820 extra, loop[0] is almost wholly longer[66150], the sample that followed the loop's last
// one.
std::vector<float> CrossfadeLoop(const std::vector<float>& longer, int frames) {
    const int overlap = static_cast<int>(longer.size()) - frames;
    std::vector<float> loop(longer.begin(), longer.begin() + frames);
    for (int i = 0; i < overlap; ++i) {
        const float t = (i + 0.5f) / overlap;
        const float in = std::sin(t * TwoPi / 4.0f);
        const float out = std::cos(t * TwoPi / 4.0f);
        loop[static_cast<std::size_t>(i)] = longer[static_cast<std::size_t>(i)] * in +
                                            longer[static_cast<std::size_t>(frames + i)] * out;
    }
    return loop;
}

// Needs a non-empty loop and `at` of zero or more. A 0.12 s shot placed at 0.475 s in a 0.5 s loop
// ends at 0.095 s.
void AddWrapped(std::vector<float>& loop, const std::vector<float>& part, int at) {
    const std::size_t n = loop.size();
    for (std::size_t i = 0; i < part.size(); ++i) loop[(static_cast<std::size_t>(at) + i) % n] += part[i];
}

void Normalize(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (float& s : samples) s *= scale;
}

void FadeEdges(std::vector<float>& samples, int frames) {
    const int n = static_cast<int>(samples.size());
    // Capping at half the length keeps the two fades from overlapping and scaling a sample twice.
    frames = std::min(frames, n / 2);
    for (int i = 0; i < frames; ++i) {
        const float g = 0.5f - 0.5f * std::cos(TwoPi * 0.5f * static_cast<float>(i) / frames);
        samples[static_cast<std::size_t>(i)] *= g;
        samples[static_cast<std::size_t>(n - 1 - i)] *= g;
    }
}

}  // namespace content::synth

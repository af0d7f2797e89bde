// Measures for rendered or synthesised sound: loudness, pitch, clicks.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sf::test {

// One channel of interleaved samples (`channels` per frame), frames [first, last).
inline std::vector<float> Channel(const std::vector<float>& interleaved, int channels, int channel,
                                  std::size_t first = 0, std::size_t last = static_cast<std::size_t>(-1)) {
    std::vector<float> out;
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    last = std::min(last, frames);
    for (std::size_t f = first; f < last; ++f) out.push_back(interleaved[f * channels + channel]);
    return out;
}

inline std::vector<float> Channel(const AudioClip& clip, int channel = 0) {
    std::vector<float> out(static_cast<std::size_t>(clip.frames()));
    for (std::int64_t f = 0; f < clip.frames(); ++f) out[static_cast<std::size_t>(f)] = clip.Sample(f, channel);
    return out;
}

inline double Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

inline float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// The dominant frequency of a tone, from its rising zero crossings.
inline double ZeroCrossingHz(const std::vector<float>& samples, int sampleRate) {
    int first = -1, last = -1, count = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
            if (first < 0) first = static_cast<int>(i);
            last = static_cast<int>(i);
            ++count;
        }
    }
    if (count < 2) return 0.0;
    return (count - 1) * static_cast<double>(sampleRate) / (last - first);
}

// How a loop changes across its seam (last sample into first) against how it changes across
// every other point: the difference between the mean of the `window` samples before a point
// and the mean of the `window` samples from it, taken around the loop. A window of 1 looks at
// single steps (clicks); longer windows at jumps in level. A seamless loop's seam is ordinary.
struct SeamCheck {
    double seam;
    double typical;  // 99th percentile over every point of the loop
};
inline SeamCheck MeasureSeam(const std::vector<float>& loop, int window = 1) {
    const std::size_t n = loop.size();
    const auto w = static_cast<std::size_t>(window);
    // Sums over three laps, so every window around the loop is one subtraction.
    std::vector<double> prefix(3 * n + 1, 0.0);
    for (std::size_t i = 0; i < 3 * n; ++i) prefix[i + 1] = prefix[i] + loop[i % n];
    auto mean = [&](std::size_t from) { return (prefix[from + w] - prefix[from]) / window; };
    std::vector<double> change(n);
    for (std::size_t p = 0; p < n; ++p) change[p] = std::fabs(mean(n + p - w) - mean(n + p));
    const double seam = change[0];
    const auto at = change.begin() + static_cast<std::ptrdiff_t>(n * 99 / 100);
    std::nth_element(change.begin(), at, change.end());
    return {seam, *at};
}

// Loudness over consecutive windows of `window` samples.
inline std::vector<double> WindowRms(const std::vector<float>& samples, std::size_t window) {
    std::vector<double> out;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        out.push_back(Rms(std::vector<float>(samples.begin() + at, samples.begin() + at + window)));
    }
    return out;
}

// Bursts in a loudness curve: rises above `on` after having been below `off`.
inline int CountBursts(const std::vector<double>& loudness, double on, double off) {
    int bursts = 0;
    bool sounding = false;
    for (double level : loudness) {
        if (!sounding && level > on) {
            sounding = true;
            ++bursts;
        } else if (sounding && level < off) {
            sounding = false;
        }
    }
    return bursts;
}

// Power of one frequency in the samples (Goertzel), per sample.
inline double PowerAt(const std::vector<float>& samples, double hz, int sampleRate) {
    const double w = 2.0 * 3.14159265358979 * hz / sampleRate;
    const double k = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : samples) {
        const double s0 = x + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
    return power / (double(samples.size()) * samples.size());
}

// A sine clip at `hz`, made for the tests.
inline std::shared_ptr<const AudioClip> SineClip(double hz, float seconds, int sampleRate = 48000,
                                                 float amplitude = 0.5f) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * i / sampleRate));
    }
    return AudioClip::FromFloats("sine", 1, sampleRate, std::move(samples));
}

}  // namespace sf::test

// A sound held in memory: mono or stereo PCM, as 32-bit floats or 16-bit integers, at one
// sample rate. Clips are shared (std::shared_ptr) by every source that plays them and never
// change once made, so a clip can be cached for the whole run.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sf {

enum class SampleFormat { Float32, Int16 };

class AudioClip {
public:
    // Interleaved samples (left, right, left, ... for stereo). Floats are kept as given; the
    // mixer expects them in [-1, 1]. Returns none for an unusable layout (channels not 1 or 2,
    // a rate of 0, or a sample count that is not a whole number of frames).
    static std::shared_ptr<const AudioClip> FromFloats(std::string name, int channels, int sampleRate,
                                                       std::vector<float> samples);
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, int channels, int sampleRate,
                                                      std::vector<std::int16_t> samples);

    const std::string& name() const { return m_Name; }
    int channels() const { return m_Channels; }
    int sampleRate() const { return m_SampleRate; }
    SampleFormat format() const { return m_Format; }
    std::int64_t frames() const { return m_Frames; }
    float length() const { return static_cast<float>(static_cast<double>(m_Frames) / m_SampleRate); }

    // The raw data in its own format (the other span is empty).
    std::span<const float> floats() const { return m_Floats; }
    std::span<const std::int16_t> pcm16() const { return m_Pcm16; }
    // One sample as a float in [-1, 1] whatever the format; for analysis and tools.
    float Sample(std::int64_t frame, int channel = 0) const;

private:
    AudioClip() = default;

    std::string m_Name;
    int m_Channels = 1;
    int m_SampleRate = 44100;
    SampleFormat m_Format = SampleFormat::Float32;
    std::int64_t m_Frames = 0;
    std::vector<float> m_Floats;
    std::vector<std::int16_t> m_Pcm16;
};

}  // namespace sf

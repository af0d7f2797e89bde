/*
 * Builds clips from raw samples and reads single samples back as floats. Both factories check the
 * layout first and fill just one of the two sample vectors, the one m_Format names, which Sample
 * then relies on.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace sf {
namespace {

bool LayoutOk(const std::string& name, int channels, int sampleRate, std::size_t samples) {
    // The channel test comes first, so the remainder is never taken by zero.
    if ((channels == 1 || channels == 2) && sampleRate > 0 && samples % static_cast<std::size_t>(channels) == 0) {
        return true;
    }
    Log::Error("Audio clip '{0}' has an unusable layout: {1} channels, {2} Hz, {3} samples", name, channels,
               sampleRate, samples);
    return false;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromFloats(std::string name, int channels, int sampleRate,
                                                       std::vector<float> samples) {
    if (!LayoutOk(name, channels, sampleRate, samples.size())) return nullptr;
    // make_shared cannot reach the private constructor.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_Name = std::move(name);
    clip->m_Channels = channels;
    clip->m_SampleRate = sampleRate;
    clip->m_Format = SampleFormat::Float32;
    // Counted before the samples are moved away; 8 stereo samples make 4 frames.
    clip->m_Frames = static_cast<std::int64_t>(samples.size()) / channels;
    clip->m_Floats = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, int channels, int sampleRate,
                                                      std::vector<std::int16_t> samples) {
    if (!LayoutOk(name, channels, sampleRate, samples.size())) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_Name = std::move(name);
    clip->m_Channels = channels;
    clip->m_SampleRate = sampleRate;
    clip->m_Format = SampleFormat::Int16;
    clip->m_Frames = static_cast<std::int64_t>(samples.size()) / channels;
    clip->m_Pcm16 = std::move(samples);
    return clip;
}

float AudioClip::Sample(std::int64_t frame, int channel) const {
    // Outside the clip there is silence, not an error.
    if (frame < 0 || frame >= m_Frames || channel < 0 || channel >= m_Channels) return 0.0f;
    // Frame 3 of the right channel in stereo is sample 3 * 2 + 1 = 7.
    const auto at = static_cast<std::size_t>(frame * m_Channels + channel);
    // Dividing by 32768 maps the lowest integer, -32768, to exactly -1.
    return m_Format == SampleFormat::Float32 ? m_Floats[at] : static_cast<float>(m_Pcm16[at]) / 32768.0f;
}

}  // namespace sf

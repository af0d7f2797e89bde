// The OpenAL side of the audio system: one output device with its context (a sound card or
// a loopback device that mixes into memory), the OpenAL sources it hands out as voices, and
// one OpenAL buffer per clip that has been played.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace sf {

class AudioClip;

class AudioDevice {
public:
    enum class Kind { None, Playback, Loopback };

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // A sound card by name, or the default one for an empty name. False when none opens.
    bool OpenPlayback(const std::string& name);
    // A device that mixes stereo floats at `sampleRate` only when Render is called.
    bool OpenLoopback(int sampleRate);
    void Close();

    Kind kind() const { return m_Kind; }
    bool isOpen() const { return m_Kind != Kind::None; }
    int sampleRate() const { return m_SampleRate; }
    bool spatializesStereo() const { return m_SpatializeStereo; }

    // Makes this device's context the current one (several worlds may each hold a device).
    void MakeCurrent() const;
    // Loopback only: mixes out.size() / 2 frames of interleaved stereo.
    bool Render(std::span<float> out);

    // Up to `count` OpenAL sources, fewer when the device runs out. They are deleted on Close.
    std::vector<ALuint> CreateVoices(int count);
    void DeleteVoice(ALuint source);
    // The OpenAL buffer holding `clip`, made on first use. 0 if the clip cannot be loaded.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    // Frees the buffers of clips that no longer exist.
    void ForgetDeadClips();

private:
    bool CreateContext(const ALCint* attributes);

    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    Kind m_Kind = Kind::None;
    ALCdevice* m_Device = nullptr;
    ALCcontext* m_Context = nullptr;
    int m_SampleRate = 0;
    bool m_FloatBuffers = false;
    bool m_SpatializeStereo = false;
    void (*m_RenderSamples)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;
    std::vector<ALuint> m_Sources;
    std::unordered_map<const AudioClip*, CachedBuffer> m_Buffers;
    std::size_t m_SweepAt = 64;
};

}  // namespace sf

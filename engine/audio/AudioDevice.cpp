/*
 * Opens an OpenAL device, either a sound card or a loopback device, and owns everything made on
 * it. Both open functions start by closing what was open, share CreateContext for the common
 * setup, and set m_Kind last, so isOpen holds only after full success. Sources and buffers are
 * recorded as they are made, which lets Close free them. Since OpenAL calls act on whichever
 * context is current, the methods that hand out or free these objects switch to this device's
 * context.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/alext.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace sf {

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::OpenPlayback(const std::string& name) {
    Close();
    m_Device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!m_Device) return false;
    // Our own panning and distance model want plain stereo, not head-related filtering.
    const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
    // The attribute is passed only where the device knows it. On failure CreateContext has already
    // closed the device.
    if (!CreateContext(alcIsExtensionPresent(m_Device, "ALC_SOFT_HRTF") ? attributes : nullptr)) return false;
    m_Kind = Kind::Playback;
    ALCint rate = 0;
    // The device chooses its own rate here, so it is asked for afterwards.
    alcGetIntegerv(m_Device, ALC_FREQUENCY, 1, &rate);
    m_SampleRate = rate;
    return true;
}

bool AudioDevice::OpenLoopback(int sampleRate) {
    Close();
    // Asked of no particular device, since none is open yet.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    // Has to come after the Close above, which clears this pointer.
    m_RenderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !m_RenderSamples) return false;
    m_Device = openLoopback(nullptr);
    if (!m_Device) return false;
    // Render hands over a plain float span read as stereo pairs, so no other format will do.
    if (!formatSupported(m_Device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        Close();
        return false;
    }
    // No limiter either: a test measures exactly the gains the mixer was given.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE, 0};
    if (!CreateContext(attributes)) return false;
    m_Kind = Kind::Loopback;
    m_SampleRate = sampleRate;
    return true;
}

// Expects m_Device to be open. On failure it closes the device as well, so callers only have to
// return false.
bool AudioDevice::CreateContext(const ALCint* attributes) {
    m_Context = alcCreateContext(m_Device, attributes);
    if (!m_Context || !alcMakeContextCurrent(m_Context)) {
        Close();
        return false;
    }
    // Distances, rolloff and Doppler are worked out by the audio system; OpenAL only pans,
    // resamples and mixes.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    // Extensions can be queried only now that a context is current.
    m_FloatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    m_SpatializeStereo = alIsExtensionPresent("AL_SOFT_source_spatialize") == AL_TRUE;
    // Drops any error left from the setup, so that the next check sees only its own call's.
    alGetError();
    return true;
}

// Works from any state, also half opened or already closed, because each handle is tested first.
// The order matters: OpenAL refuses to delete a buffer a source still uses, so sources go before
// buffers, then the context, and the device last.
void AudioDevice::Close() {
    if (m_Context) {
        alcMakeContextCurrent(m_Context);
        if (!m_Sources.empty()) {
            alSourceStopv(static_cast<ALsizei>(m_Sources.size()), m_Sources.data());
            alDeleteSources(static_cast<ALsizei>(m_Sources.size()), m_Sources.data());
        }
        for (auto& [clip, cached] : m_Buffers) alDeleteBuffers(1, &cached.buffer);
        // A context should not be current on the thread while it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_Context);
    }
    if (m_Device) alcCloseDevice(m_Device);
    m_Sources.clear();
    m_Buffers.clear();
    m_Context = nullptr;
    m_Device = nullptr;
    m_Kind = Kind::None;
    m_SampleRate = 0;
    m_RenderSamples = nullptr;
}

void AudioDevice::MakeCurrent() const {
    if (m_Context && alcGetCurrentContext() != m_Context) alcMakeContextCurrent(m_Context);
}

bool AudioDevice::Render(std::span<float> out) {
    // An odd count cannot be whole stereo frames.
    if (m_Kind != Kind::Loopback || out.size() % 2 != 0) return false;
    // OpenAL counts frames, not floats: a span of 512 floats asks for 256.
    m_RenderSamples(m_Device, out.data(), static_cast<ALCsizei>(out.size() / 2));
    return true;
}

std::vector<ALuint> AudioDevice::CreateVoices(int count) {
    std::vector<ALuint> made;
    if (!m_Context) return made;
    MakeCurrent();
    for (int i = 0; i < count; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // The device has run out; the sources made so far are still returned.
        if (alGetError() != AL_NO_ERROR) break;
        // Positions count from the listener and OpenAL applies no rolloff, so a source's position
        // only sets its pan.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        made.push_back(source);
        m_Sources.push_back(source);
    }
    return made;
}

void AudioDevice::DeleteVoice(ALuint source) {
    auto found = std::find(m_Sources.begin(), m_Sources.end(), source);
    // A source this device does not hold is ignored, which covers a voice given back after Close
    // has emptied the list.
    if (found == m_Sources.end()) return;
    MakeCurrent();
    alSourceStop(source);
    alDeleteSources(1, &source);
    m_Sources.erase(found);
}

// Buffers are cached by the clip's address. An address alone does not prove identity, since a new
// clip may be allocated where a dead one was, so the weak pointer must also lead to the same clip.
ALuint AudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!m_Context || !clip || clip->frames() == 0) return 0;
    auto found = m_Buffers.find(clip.get());
    if (found != m_Buffers.end()) {
        if (found->second.clip.lock() == clip) return found->second.buffer;
        // A dead clip whose address the new one reuses.
        alDeleteBuffers(1, &found->second.buffer);
        m_Buffers.erase(found);
    }
    // Dead clips are swept out only when the cache reaches a limit, which then moves to twice the
    // survivors but at least 64: 40 survivors give 80, 10 give 64. Thus most new clips are added
    // without a full pass.
    if (m_Buffers.size() >= m_SweepAt) {
        ForgetDeadClips();
        m_SweepAt = std::max<std::size_t>(64, m_Buffers.size() * 2);
    }
    MakeCurrent();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const bool stereo = clip->channels() == 2;
    if (clip->format() == SampleFormat::Int16) {
        auto data = clip->pcm16();
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
                     static_cast<ALsizei>(data.size_bytes()), clip->sampleRate());
    } else if (m_FloatBuffers) {
        auto data = clip->floats();
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, data.data(),
                     static_cast<ALsizei>(data.size_bytes()), clip->sampleRate());
    } else {
        // Without float support the samples are converted to 16 bits. The temporary vector may go
        // afterwards, as alBufferData copies the data.
        auto data = clip->floats();
        std::vector<std::int16_t> converted(data.size());
        for (std::size_t i = 0; i < data.size(); ++i) {
            // A sample of 1.5 becomes 1 and is stored as 32767; unclamped it would not fit the
            // integer.
            const float v = std::clamp(data[i], -1.0f, 1.0f);
            converted[i] = static_cast<std::int16_t>(v * 32767.0f);
        }
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, converted.data(),
                     static_cast<ALsizei>(converted.size() * sizeof(std::int16_t)), clip->sampleRate());
    }
    // Covers the upload in each of the branches above. A failed clip is not cached, so the next
    // request tries again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Error("Audio clip '{0}' could not be loaded into the sound device", clip->name());
        return 0;
    }
    // Only a weak reference is kept, so the cache does not keep a clip alive.
    m_Buffers.emplace(clip.get(), CachedBuffer{clip, buffer});
    return buffer;
}

void AudioDevice::ForgetDeadClips() {
    if (!m_Context) return;
    MakeCurrent();
    for (auto it = m_Buffers.begin(); it != m_Buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            // erase returns the next entry, so the iterator moves on without the increment.
            it = m_Buffers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sf

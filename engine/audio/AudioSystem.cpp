#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include <AL/alext.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSpatial.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace sf {
namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.0f;
// A sound waiting for a voice must be this much louder than the one it would take it from,
// so two sounds of about the same loudness do not trade a voice every frame.
constexpr float kStealMargin = 1.25f;

}  // namespace

AudioSystem::AudioSystem(World& world) : m_World(world) {
    m_Playbacks.reserve(64);
    m_FreePlaybacks.reserve(64);
    m_Candidates.reserve(64);
}

AudioSystem::~AudioSystem() {
    // The world destroys its objects before its systems, so normally nobody is left here.
    for (AudioSource* source : m_Sources) source->m_State = {};
    for (AudioListener* listener : m_Listeners) listener->m_State.registered = false;
    m_Playbacks.clear();
    m_Voices.clear();
    m_Device.Close();
}

// ---------------------------------------------------------------- output

bool AudioSystem::OpenDefaultDevice() { return OpenDevice(""); }

bool AudioSystem::OpenDevice(const std::string& name) {
    MoveToNewOutput(false, AudioOutput::None);
    const bool opened = m_Device.OpenPlayback(name);
    MoveToNewOutput(opened, AudioOutput::Device);
    if (!opened) SaySilent();
    return opened;
}

bool AudioSystem::OpenLoopback(int sampleRate) {
    MoveToNewOutput(false, AudioOutput::None);
    const bool opened = m_Device.OpenLoopback(sampleRate);
    if (!opened) Log::Error("The loopback sound device could not be opened at {0} Hz", sampleRate);
    MoveToNewOutput(opened, AudioOutput::Loopback);
    return opened;
}

void AudioSystem::OpenSilent() {
    MoveToNewOutput(false, AudioOutput::None);
    m_Device.Close();
}

// Drops the voices of the old output (every playback keeps its time), then hands the new
// output's voices to what plays. Called once before and once after a device is opened.
void AudioSystem::MoveToNewOutput(bool opened, AudioOutput output) {
    for (std::size_t slot = 0; slot < m_Playbacks.size(); ++slot) {
        if (m_Playbacks[slot].voice >= 0) Detach(static_cast<int>(slot), true);
    }
    m_Voices.clear();
    m_OutputChosen = true;
    m_Output = opened ? output : AudioOutput::None;
    if (!opened) return;
    for (ALuint source : m_Device.CreateVoices(m_MaxVoices)) m_Voices.push_back(Voice{source});
    AssignVoices();
}

void AudioSystem::EnsureOutput() {
    if (!m_OutputChosen) OpenDefaultDevice();
}

void AudioSystem::SaySilent() {
    if (m_SaidSilent) return;
    m_SaidSilent = true;
    Log::Warning("No sound device could be opened: the game runs without sound");
}

bool AudioSystem::Render(std::span<float> out) {
    m_Device.MakeCurrent();
    return m_Device.Render(out);
}

std::vector<float> AudioSystem::Render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.0f);
    Render(std::span<float>(out));
    return out;
}

// ---------------------------------------------------------------- mixer, pausing, voices

void AudioSystem::SetGroupVolume(MixerGroup group, float volume) {
    m_GroupVolume[static_cast<std::size_t>(group)] = math::Clamp01(volume);
    for (auto& playback : m_Playbacks) {
        if (!playback.owner) continue;
        Compute(playback);
        if (playback.voice >= 0) Apply(m_Voices[static_cast<std::size_t>(playback.voice)], playback);
    }
}

void AudioSystem::SetMasterVolume(float volume) {
    m_MasterVolume = math::Clamp01(volume);
    SetGroupVolume(MixerGroup::Effects, groupVolume(MixerGroup::Effects));  // recomputes every gain
}

void AudioSystem::PauseAll() {
    for (auto& playback : m_Playbacks) {
        if (!playback.owner || playback.paused) continue;
        playback.paused = true;
        playback.pausedByAll = true;
        if (playback.voice >= 0) SyncRunning(m_Voices[static_cast<std::size_t>(playback.voice)]);
    }
}

void AudioSystem::ResumeAll() {
    for (auto& playback : m_Playbacks) {
        if (!playback.owner || !playback.pausedByAll) continue;
        playback.paused = false;
        playback.pausedByAll = false;
        if (playback.voice >= 0) SyncRunning(m_Voices[static_cast<std::size_t>(playback.voice)]);
    }
    AssignVoices();
}

void AudioSystem::SetFocusPaused(bool paused) {
    if (m_FocusPaused == paused) return;
    m_FocusPaused = paused;
    for (auto& voice : m_Voices) {
        if (voice.playback >= 0) SyncRunning(voice);
    }
}

void AudioSystem::SetMaxVoices(int count) {
    count = std::max(count, 0);
    m_MaxVoices = count;
    if (!m_Device.isOpen()) return;
    while (static_cast<int>(m_Voices.size()) > count) {
        Voice& last = m_Voices.back();
        if (last.playback >= 0) Detach(last.playback, true);
        m_Device.DeleteVoice(last.source);
        m_Voices.pop_back();
    }
    const int missing = count - static_cast<int>(m_Voices.size());
    if (missing > 0) {
        for (ALuint source : m_Device.CreateVoices(missing)) m_Voices.push_back(Voice{source});
    }
    AssignVoices();
}

int AudioSystem::voicesInUse() const {
    return static_cast<int>(std::count_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.playback >= 0; }));
}

// ---------------------------------------------------------------- sources and listeners

void AudioSystem::Register(AudioSource& source) {
    EnsureOutput();
    auto& state = source.m_State;
    state.system = this;
    state.index = static_cast<int>(m_Sources.size());
    state.position = source.transform().position();
    state.previousPosition = state.position;
    state.velocity = Vec3(0);
    m_Sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    auto& state = source.m_State;
    if (state.system != this) return;
    StopPlaybacks(source);
    const auto index = static_cast<std::size_t>(state.index);
    m_Sources[index] = m_Sources.back();
    m_Sources[index]->m_State.index = state.index;
    m_Sources.pop_back();
    state = {};
}

void AudioSystem::Register(AudioListener& listener) {
    listener.m_State.registered = true;
    listener.m_State.previousPosition = listener.transform().position();
    listener.m_State.velocity = Vec3(0);
    m_Listeners.push_back(&listener);
}

void AudioSystem::Unregister(AudioListener& listener) {
    auto found = std::find(m_Listeners.begin(), m_Listeners.end(), &listener);
    if (found != m_Listeners.end()) m_Listeners.erase(found);
    listener.m_State.registered = false;
}

void AudioSystem::Play(AudioSource& source) {
    auto& state = source.m_State;
    if (state.main >= 0) Finish(state.main);
    if (!source.clip || source.clip->frames() == 0) return;
    state.position = source.transform().position();
    state.main = StartPlayback(source, source.clip, 1.0f, false);
}

int AudioSystem::StartPlayback(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                               bool oneShot) {
    int slot;
    if (!m_FreePlaybacks.empty()) {
        slot = m_FreePlaybacks.back();
        m_FreePlaybacks.pop_back();
    } else {
        slot = static_cast<int>(m_Playbacks.size());
        m_Playbacks.emplace_back();
    }
    Playback& playback = m_Playbacks[static_cast<std::size_t>(slot)];
    playback.owner = &source;
    playback.clip = std::move(clip);
    playback.volumeScale = std::max(volumeScale, 0.0f);
    playback.oneShot = oneShot;
    playback.paused = false;
    playback.pausedByAll = false;
    playback.voice = -1;
    playback.position = 0.0;
    playback.serial = m_NextSerial++;
    ++source.m_State.playbacks;
    ++m_PlaybacksInUse;
    RefreshListener(0.0f);
    Compute(playback);
    TryGiveVoice(slot, false);
    return slot;
}

void AudioSystem::StopPlaybacks(AudioSource& source) {
    for (std::size_t slot = 0; slot < m_Playbacks.size() && source.m_State.playbacks > 0; ++slot) {
        if (m_Playbacks[slot].owner == &source) Finish(static_cast<int>(slot));
    }
}

void AudioSystem::SetPaused(AudioSource& source, bool paused) {
    for (auto& playback : m_Playbacks) {
        if (playback.owner != &source) continue;
        playback.paused = paused;
        playback.pausedByAll = false;
        if (playback.voice >= 0) SyncRunning(m_Voices[static_cast<std::size_t>(playback.voice)]);
    }
    if (!paused) AssignVoices();
}

double AudioSystem::PlaybackTime(int slot) const {
    const Playback& playback = m_Playbacks[static_cast<std::size_t>(slot)];
    if (playback.voice < 0) return playback.position;
    m_Device.MakeCurrent();
    const ALuint source = m_Voices[static_cast<std::size_t>(playback.voice)].source;
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING && state != AL_PAUSED) return playback.position;
    ALfloat offset = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &offset);
    return offset;
}

void AudioSystem::SetPlaybackTime(int slot, double seconds) {
    Playback& playback = m_Playbacks[static_cast<std::size_t>(slot)];
    const double length = playback.clip->length();
    playback.position = std::clamp(seconds, 0.0, std::max(0.0, length - 1.0 / playback.clip->sampleRate()));
    if (playback.voice < 0) return;
    m_Device.MakeCurrent();
    alSourcef(m_Voices[static_cast<std::size_t>(playback.voice)].source, AL_SEC_OFFSET,
              static_cast<float>(playback.position));
}

// ---------------------------------------------------------------- each frame

void AudioSystem::OnFrameEnd(World& world) {
    const float dt = world.frameTime();
    RefreshListener(dt);
    for (AudioSource* source : m_Sources) RefreshSource(*source, dt);
    const float elapsed = world.unscaledFrameTime();
    for (std::size_t slot = 0; slot < m_Playbacks.size(); ++slot) {
        Playback& playback = m_Playbacks[slot];
        if (!playback.owner) continue;
        Advance(static_cast<int>(slot), elapsed);
        if (!playback.owner) continue;  // it ended
        Compute(playback);
        if (playback.voice >= 0) Apply(m_Voices[static_cast<std::size_t>(playback.voice)], playback);
    }
    AssignVoices();
}

void AudioSystem::OnSceneUnloaded(World&) { m_Device.ForgetDeadClips(); }

void AudioSystem::RefreshListener(float dt) {
    AudioListener* ears = listener();
    if (!ears) {
        m_ListenerPosition = Vec3(0);
        m_ListenerRotation = math::Identity;
        m_ListenerVelocity = Vec3(0);
        return;
    }
    const Transform& t = ears->transform();
    m_ListenerPosition = t.position();
    m_ListenerRotation = t.rotation();
    // A zero dt (a sound started mid-frame, or a paused game) keeps the last velocity.
    if (dt > 0.0f) {
        ears->m_State.velocity = (m_ListenerPosition - ears->m_State.previousPosition) / dt;
        ears->m_State.previousPosition = m_ListenerPosition;
    }
    m_ListenerVelocity = ears->m_State.velocity;
}

void AudioSystem::RefreshSource(AudioSource& source, float dt) {
    auto& state = source.m_State;
    state.position = source.transform().position();
    state.velocity = dt > 0.0f ? (state.position - state.previousPosition) / dt : Vec3(0);
    state.previousPosition = state.position;
}

void AudioSystem::Compute(Playback& playback) const {
    const AudioSource& source = *playback.owner;
    const float blend = math::Clamp01(source.spatialBlend);
    const Vec3 relative = math::Inverse(m_ListenerRotation) * (source.m_State.position - m_ListenerPosition);
    const float distanceGain =
        audio::DistanceGain(source.rolloff, glm::length(relative), source.minDistance, source.maxDistance);
    const float gain = math::Clamp01(source.volume) * playback.volumeScale *
                       m_GroupVolume[static_cast<std::size_t>(source.mixerGroup)] * m_MasterVolume *
                       math::LerpUnclamped(1.0f, distanceGain, blend);
    playback.gain = math::Clamp01(gain);
    // OpenAL's frame is right-handed with -z forward; ours is left-handed with +z forward.
    const Vec3 pan = audio::PanDirection(relative, blend);
    playback.pan = Vec3(pan.x, pan.y, -pan.z);
    const float doppler = audio::DopplerFactor(m_ListenerPosition, m_ListenerVelocity, source.m_State.position,
                                               source.m_State.velocity, std::max(source.dopplerLevel, 0.0f) * blend);
    playback.pitch = math::Clamp(math::Clamp(source.pitch, kMinPitch, kMaxPitch) * doppler, kMinPitch, kMaxPitch);
}

void AudioSystem::Apply(Voice& voice, const Playback& playback) {
    m_Device.MakeCurrent();
    alSourcef(voice.source, AL_GAIN, playback.gain);
    alSourcef(voice.source, AL_PITCH, playback.pitch);
    alSource3f(voice.source, AL_POSITION, playback.pan.x, playback.pan.y, playback.pan.z);
    const bool looping = !playback.oneShot && playback.owner->loop;
    if (looping != voice.looping) {
        alSourcei(voice.source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        voice.looping = looping;
    }
    if (playback.clip->channels() == 2 && m_Device.spatializesStereo()) {
        // A stereo clip keeps its own stereo image when flat and is folded to one point when placed.
        alSourcei(voice.source, AL_SOURCE_SPATIALIZE_SOFT, playback.owner->spatialBlend > 0.0f ? AL_TRUE : AL_FALSE);
    }
}

// Moves a playback along in time: a voice reports where it is (and whether it ended); a
// playback without a voice counts its own time.
void AudioSystem::Advance(int slot, float elapsed) {
    Playback& playback = m_Playbacks[static_cast<std::size_t>(slot)];
    if (playback.voice >= 0) {
        m_Device.MakeCurrent();
        const ALuint source = m_Voices[static_cast<std::size_t>(playback.voice)].source;
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            Finish(slot);
        } else if (state == AL_PLAYING || state == AL_PAUSED) {
            ALfloat offset = 0.0f;
            alGetSourcef(source, AL_SEC_OFFSET, &offset);
            playback.position = offset;
        }
        return;
    }
    if (!ShouldRun(playback)) return;
    playback.position += static_cast<double>(elapsed) * playback.pitch;
    const double length = playback.clip->length();
    if (playback.position < length) return;
    if (!playback.oneShot && playback.owner->loop) {
        playback.position = std::fmod(playback.position, length);
    } else {
        Finish(slot);
    }
}

// ---------------------------------------------------------------- voices

void AudioSystem::AssignVoices() {
    if (m_Voices.empty()) return;
    m_Candidates.clear();
    for (std::size_t slot = 0; slot < m_Playbacks.size(); ++slot) {
        const Playback& playback = m_Playbacks[slot];
        if (playback.owner && playback.voice < 0 && !playback.paused && playback.gain > 0.0f) {
            m_Candidates.push_back(static_cast<int>(slot));
        }
    }
    if (m_Candidates.empty()) return;
    std::sort(m_Candidates.begin(), m_Candidates.end(), [this](int a, int b) {
        return Outranks(m_Playbacks[static_cast<std::size_t>(a)], m_Playbacks[static_cast<std::size_t>(b)], false);
    });
    for (int slot : m_Candidates) {
        if (!TryGiveVoice(slot, true)) break;
    }
}

bool AudioSystem::Outranks(const Playback& a, const Playback& b, bool hysteresis) const {
    const int pa = a.owner->priority, pb = b.owner->priority;
    if (pa != pb) return pa < pb;
    const float ga = a.paused ? 0.0f : a.gain;
    const float gb = b.paused ? 0.0f : b.gain;
    if (hysteresis) return ga > gb * kStealMargin + 1e-5f;
    if (ga != gb) return ga > gb;
    return a.serial > b.serial;
}

bool AudioSystem::TryGiveVoice(int slot, bool hysteresis) {
    if (m_Voices.empty()) return false;
    int weakest = -1;
    for (std::size_t v = 0; v < m_Voices.size(); ++v) {
        const int held = m_Voices[v].playback;
        if (held < 0) {
            Attach(slot, static_cast<int>(v));
            return true;
        }
        if (weakest < 0 ||
            Outranks(m_Playbacks[static_cast<std::size_t>(m_Voices[static_cast<std::size_t>(weakest)].playback)],
                     m_Playbacks[static_cast<std::size_t>(held)], false)) {
            weakest = static_cast<int>(v);
        }
    }
    const int victim = m_Voices[static_cast<std::size_t>(weakest)].playback;
    if (!Outranks(m_Playbacks[static_cast<std::size_t>(slot)], m_Playbacks[static_cast<std::size_t>(victim)],
                  hysteresis)) {
        return false;
    }
    Detach(victim, true);
    Attach(slot, weakest);
    return true;
}

void AudioSystem::Attach(int slot, int voiceIndex) {
    Playback& playback = m_Playbacks[static_cast<std::size_t>(slot)];
    Voice& voice = m_Voices[static_cast<std::size_t>(voiceIndex)];
    const ALuint buffer = m_Device.BufferFor(playback.clip);
    if (!buffer) return;
    m_Device.MakeCurrent();
    // Rewound, a source is "initial": only a sound that ran to its end reads as stopped.
    alSourceRewind(voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    voice.playback = slot;
    voice.running = false;
    voice.looping = !playback.oneShot && playback.owner->loop;
    alSourcei(voice.source, AL_LOOPING, voice.looping ? AL_TRUE : AL_FALSE);
    playback.voice = voiceIndex;
    Apply(voice, playback);
    if (playback.position > 0.0) alSourcef(voice.source, AL_SEC_OFFSET, static_cast<float>(playback.position));
    SyncRunning(voice);
}

void AudioSystem::Detach(int slot, bool keepTime) {
    Playback& playback = m_Playbacks[static_cast<std::size_t>(slot)];
    Voice& voice = m_Voices[static_cast<std::size_t>(playback.voice)];
    m_Device.MakeCurrent();
    if (keepTime) playback.position = PlaybackTime(slot);
    alSourceRewind(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.playback = -1;
    voice.running = false;
    playback.voice = -1;
}

void AudioSystem::SyncRunning(Voice& voice) {
    const bool run = ShouldRun(m_Playbacks[static_cast<std::size_t>(voice.playback)]);
    if (run == voice.running) return;
    m_Device.MakeCurrent();
    if (run) {
        ALint state = AL_INITIAL;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) return;  // it ended while held; the next frame lets it go
        alSourcePlay(voice.source);
    } else {
        alSourcePause(voice.source);
    }
    voice.running = run;
}

void AudioSystem::Finish(int slot) {
    Playback& playback = m_Playbacks[static_cast<std::size_t>(slot)];
    if (!playback.owner) return;
    if (playback.voice >= 0) Detach(slot, false);
    auto& owner = playback.owner->m_State;
    --owner.playbacks;
    if (owner.main == slot) owner.main = -1;
    playback = Playback{};
    m_FreePlaybacks.push_back(slot);
    --m_PlaybacksInUse;
}

}  // namespace sf

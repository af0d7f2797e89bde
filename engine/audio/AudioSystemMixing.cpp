// The audio system's work after each frame: where every sound is heard from, how loud and at
// what pitch, and which sounds the device's voices mix.
#include <algorithm>
#include <cmath>

#include <AL/alext.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSpatial.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace sf {
namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.0f;
// A sound waiting for a voice must be this much louder than the one it would take it from,
// so two sounds of about the same loudness do not trade a voice every frame.
constexpr float kStealMargin = 1.25f;
// Faster than anything in the game flies: a move like that is a jump (a pooled object handed
// out again, a camera cut), not a flight, and must not shriek with Doppler.
constexpr float kJumpSpeed = 1500.0f;

Vec3 VelocityOf(const Vec3& from, const Vec3& to, float dt) {
    if (dt <= 0.0f) return Vec3(0);
    const Vec3 velocity = (to - from) / dt;
    return glm::length(velocity) > kJumpSpeed ? Vec3(0) : velocity;
}

}  // namespace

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
        ears->m_State.velocity = VelocityOf(ears->m_State.previousPosition, m_ListenerPosition, dt);
        ears->m_State.previousPosition = m_ListenerPosition;
    }
    m_ListenerVelocity = ears->m_State.velocity;
}

void AudioSystem::RefreshSource(AudioSource& source, float dt) {
    auto& state = source.m_State;
    state.position = source.transform().position();
    state.velocity = VelocityOf(state.previousPosition, state.position, dt);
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

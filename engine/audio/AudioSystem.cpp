/*
 * Runs sound output: opens or replaces the device, keeps the registered sources and listeners, and
 * starts, pauses, seeks and stops playbacks. Playing a source fills a slot in m_Playbacks, works
 * out its gain, then competes for one of m_Voices; playback and voice refer to each other by
 * index, with -1 meaning none. Volume and pause changes update the slots first, then the voices
 * they hold. Opening an output, changing the voice limit on an open device and resuming each
 * finish with AssignVoices, which shares the voices out anew.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace sf {

AudioSystem::AudioSystem(World&) {
    // A crowded battle plays hundreds at once (every fighter's engine and gun, every missile's
    // launch and motor): room for them now rather than mid-battle.
    constexpr std::size_t kPlaybacks = 512;
    m_Playbacks.reserve(kPlaybacks);
    m_FreePlaybacks.reserve(kPlaybacks);
    m_Candidates.reserve(kPlaybacks);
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
    // Runs before the open so that voice times are still read from the old device; if the open
    // fails, the output stays None.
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
    // Set even when opening failed or silence was asked for, so EnsureOutput does not try a device
    // again for each source that registers.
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
    // Two floats per frame, so 480 frames give 960 values; a negative count gives an empty buffer.
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.0f);
    Render(std::span<float>(out));
    return out;
}

// ---------------------------------------------------------------- mixer, pausing, voices

void AudioSystem::SetGroupVolume(MixerGroup group, float volume) {
    // Clamped, so 1.5 is stored as 1. A flat sound of volume 0.8 and scale 1, in a group at 0.5
    // under a master of 0.5, gets a gain of 0.2.
    m_GroupVolume[static_cast<std::size_t>(group)] = math::Clamp01(volume);
    RecomputeAll();
}

void AudioSystem::SetMasterVolume(float volume) {
    m_MasterVolume = math::Clamp01(volume);
    RecomputeAll();
}

// A settings slider is heard at once, not only after the frame.
void AudioSystem::RecomputeAll() {
    for (auto& playback : m_Playbacks) {
        if (!playback.owner) continue;
        Compute(playback);
        if (playback.voice >= 0) Apply(m_Voices[static_cast<std::size_t>(playback.voice)], playback);
    }
}

void AudioSystem::PauseAll() {
    for (auto& playback : m_Playbacks) {
        // Sounds already paused are skipped and stay unmarked, so ResumeAll leaves them paused.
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
    // The playbacks' own paused flags do not change: ShouldRun combines them with m_FocusPaused,
    // so a sound paused by itself stays paused when focus returns.
    for (auto& voice : m_Voices) {
        if (voice.playback >= 0) SyncRunning(voice);
    }
}

void AudioSystem::SetMaxVoices(int count) {
    count = std::max(count, 0);
    m_MaxVoices = count;
    if (!m_Device.isOpen()) return;
    // Voices go from the back so the indices held by the remaining playbacks stay valid. Going
    // from 32 to 8 removes 24, and the sounds they carried keep their time and compete again
    // below.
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
    // The last source fills the gap and takes over its index. When the source is itself the last,
    // this writes to its own state, so the reset has to come at the end.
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
    // Erased in order rather than swapped, because the last listener in the list is the one heard
    // from; removing it hands over to the one registered before it.
    if (found != m_Listeners.end()) m_Listeners.erase(found);
    listener.m_State.registered = false;
}

void AudioSystem::Play(AudioSource& source) {
    auto& state = source.m_State;
    // The previous main sound ends even if the clip is missing or empty, which leaves the source
    // with no main sound; its one-shots go on.
    if (state.main >= 0) Finish(state.main);
    if (!source.clip || source.clip->frames() == 0) return;
    // The source may have moved since the last frame's end, and the gain is worked out from this
    // stored position.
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
    // The gain must be known before TryGiveVoice, which ranks by it. Without hysteresis a new
    // sound needs no loudness margin: at equal priority and gain its higher serial wins the voice.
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
        // Clearing the mark takes the sound out of ResumeAll's hands, so a source paused on its
        // own stays paused.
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
    // A voice attached but not yet started reads as initial, and one that ran out as stopped; the
    // stored position answers for both.
    if (state != AL_PLAYING && state != AL_PAUSED) return playback.position;
    ALfloat offset = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &offset);
    return offset;
}

void AudioSystem::SetPlaybackTime(int slot, double seconds) {
    Playback& playback = m_Playbacks[static_cast<std::size_t>(slot)];
    const double length = playback.clip->length();
    // Kept one sample short of the end: in a 2 second clip at 48000 Hz, asking for 5 gives about
    // 1.99998. The inner max keeps the upper bound from falling below zero for an empty clip,
    // which std::clamp does not allow.
    playback.position = std::clamp(seconds, 0.0, std::max(0.0, length - 1.0 / playback.clip->sampleRate()));
    if (playback.voice < 0) return;
    m_Device.MakeCurrent();
    alSourcef(m_Voices[static_cast<std::size_t>(playback.voice)].source, AL_SEC_OFFSET,
              static_cast<float>(playback.position));
}

}  // namespace sf

// Plays every enabled AudioSource through one output: the sound card, a loopback device that
// mixes into memory (tests and tools), or nothing at all when there is no sound card, in
// which case the game runs silent, says so once in the log, and sources behave as usual.
//
// Each playing sound is a playback slot; the device's voices (OpenAL sources, a limited
// number) go to the slots that matter most: lower priority number first, then the louder,
// then the newer. A slot without a voice keeps its place in time and takes a voice back
// when one frees up, so a battle never runs out of sources and a looping sound that comes
// close again resumes where it would be. Positions, velocities, gains and pitches are worked
// out after the frame's late updates.
//
// Game time does not touch sound: a time scale of 0 leaves sounds playing. The game's pause
// calls PauseAll; losing the window's focus calls SetFocusPaused.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerGroup.h"
#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

namespace sf {

class AudioClip;
class AudioListener;
class AudioSource;
class World;

enum class AudioOutput { None, Device, Loopback };

class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    int Order() const override { return 800; }

    // --- Output. Unless one of these ran first, the first source that is enabled opens the
    // default device. Opening again moves what plays onto the new output.
    bool OpenDefaultDevice();
    bool OpenDevice(const std::string& name);
    bool OpenLoopback(int sampleRate = 48000);
    void OpenSilent();  // no output on purpose (headless runs); nothing is logged
    AudioOutput output() const { return m_Output; }
    bool isSilent() const { return m_Output == AudioOutput::None; }
    int sampleRate() const { return m_Device.sampleRate(); }
    // Loopback only: mixes out.size() / 2 frames of interleaved stereo (left, right, ...).
    bool Render(std::span<float> out);
    std::vector<float> Render(int frames);

    // --- Mixer: volumes in [0, 1]; a sound's gain is its own volume x its group's x master.
    void SetGroupVolume(MixerGroup group, float volume);
    float groupVolume(MixerGroup group) const { return m_GroupVolume[static_cast<std::size_t>(group)]; }
    void SetMasterVolume(float volume);
    float masterVolume() const { return m_MasterVolume; }

    // --- Pausing
    // Pauses every sound playing now (the game's pause); sounds started later play. ResumeAll
    // resumes exactly those, unless a source was paused or stopped on its own meanwhile.
    void PauseAll();
    void ResumeAll();
    // Holds all output, whatever each source does, while the window is in the background.
    void SetFocusPaused(bool paused);
    bool focusPaused() const { return m_FocusPaused; }

    // --- Voices
    // The most sounds mixed at once (capped by what the device offers); 32 by default.
    void SetMaxVoices(int count);
    int maxVoices() const { return m_MaxVoices; }
    int voiceCount() const { return static_cast<int>(m_Voices.size()); }
    int voicesInUse() const;
    int playingCount() const { return m_PlaybacksInUse; }

    AudioListener* listener() const { return m_Listeners.empty() ? nullptr : m_Listeners.back(); }

    void OnFrameEnd(World& world) override;
    void OnSceneUnloaded(World& world) override;

private:
    friend class AudioSource;
    friend class AudioListener;

    // One sound in progress: the clip a source plays, or one of its one-shots.
    struct Playback {
        AudioSource* owner = nullptr;  // none: a free slot
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool paused = false;
        bool pausedByAll = false;
        int voice = -1;                // -1: counted in time only
        double position = 0.0;         // seconds into the clip
        std::uint64_t serial = 0;      // start order; older ones give way first
        float gain = 0.0f;
        float pitch = 1.0f;
        Vec3 pan{0, 0, -1};            // OpenAL listener-relative direction
    };
    struct Voice {
        ALuint source = 0;
        int playback = -1;
        bool running = false;          // told to play (not paused, not held)
        bool looping = false;
    };

    // Sources and listeners, from their moments
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);
    void EnsureOutput();
    void SaySilent();

    // Source operations
    void Play(AudioSource& source);
    int StartPlayback(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot);
    void StopPlaybacks(AudioSource& source);
    void SetPaused(AudioSource& source, bool paused);
    double PlaybackTime(int slot) const;
    void SetPlaybackTime(int slot, double seconds);

    // Mixing
    void RefreshListener(float dt);
    void RefreshSource(AudioSource& source, float dt);
    void Compute(Playback& playback) const;
    void RecomputeAll();
    void Apply(Voice& voice, const Playback& playback);
    void Advance(int slot, float dt);
    void AssignVoices();
    bool Outranks(const Playback& a, const Playback& b, bool hysteresis) const;
    bool TryGiveVoice(int slot, bool hysteresis);
    void Attach(int slot, int voice);
    void Detach(int slot, bool keepTime);
    void SyncRunning(Voice& voice);
    bool ShouldRun(const Playback& playback) const { return !playback.paused && !m_FocusPaused; }
    void Finish(int slot);
    void MoveToNewOutput(bool opened, AudioOutput output);

    AudioDevice m_Device;
    AudioOutput m_Output = AudioOutput::None;
    bool m_OutputChosen = false;
    bool m_SaidSilent = false;

    std::vector<AudioSource*> m_Sources;
    std::vector<AudioListener*> m_Listeners;
    std::vector<Playback> m_Playbacks;
    std::vector<int> m_FreePlaybacks;
    int m_PlaybacksInUse = 0;
    std::vector<int> m_Candidates;  // scratch: slots waiting for a voice
    std::vector<Voice> m_Voices;
    int m_MaxVoices = 32;
    std::uint64_t m_NextSerial = 1;

    float m_GroupVolume[MixerGroupCount] = {1.0f, 1.0f, 1.0f};
    float m_MasterVolume = 1.0f;
    bool m_FocusPaused = false;

    Vec3 m_ListenerPosition{0};
    Quat m_ListenerRotation = math::Identity;
    Vec3 m_ListenerVelocity{0};
};

}  // namespace sf

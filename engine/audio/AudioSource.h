// A sound played from a scene object. It follows the object's transform; its velocity, taken
// from how far the object moved each frame, gives the Doppler shift. Settings are read again
// every frame, so game code may change volume, pitch or position while the sound plays.
//
// isPlaying() is true from Play until the sound ends or is stopped, also while it is paused,
// and also while one of its one-shots sounds. Disabling the source stops it; enabling it plays
// the clip again when playOnEnable is set.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSpatial.h"
#include "engine/audio/MixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace sf {

class AudioSystem;

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;                 // [0, 1]
    float pitch = 1.0f;                  // playback rate; 2 is an octave up
    bool loop = false;
    bool playOnEnable = true;
    float spatialBlend = 0.0f;           // 0 flat (2-D, centred, no distance), 1 fully positioned
    float minDistance = 1.0f;            // full volume up to here
    float maxDistance = 500.0f;          // the rolloff ends here
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
    float dopplerLevel = 1.0f;           // 0 no Doppler shift
    MixerGroup mixerGroup = MixerGroup::Effects;
    int priority = 128;                  // 0 most important, 256 least; decides who keeps a voice

    // Plays `clip` from its start (a sound already playing restarts).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShotClip` once on top of whatever this source plays, with `volumeScale` times
    // the source's volume; it moves with the source and ends by itself.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShotClip, float volumeScale = 1.0f);

    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip played by Play (0 when none).
    float time() const;
    void SetTime(float seconds);

    Vec3 velocity() const { return m_State.velocity; }
    // True while the clip is mixed by one of the device's voices (not only counted in time).
    bool hasVoice() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class AudioSystem;

    // Run-time state: a copy made by Instantiate starts without any.
    struct State {
        AudioSystem* system = nullptr;  // set while registered (enabled and active)
        int index = -1;                 // in the system's source list
        int main = -1;                  // playback slot of the clip played by Play
        int playbacks = 0;              // playback slots in use, the clip and its one-shots
        Vec3 position{0};
        Vec3 previousPosition{0};
        Vec3 velocity{0};

        State() = default;
        State(const State&) {}
        State& operator=(const State&) = default;
    };
    State m_State;
};

}  // namespace sf

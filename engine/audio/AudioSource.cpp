/*
 * Passes each request on to the audio system, which holds the actual playbacks; the source keeps
 * only a pointer to it, a slot number and a count. The pointer is null while the source is
 * disabled, so each method that uses it tests it first.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace sf {

void AudioSource::OnEnabled() {
    // Registering must come first, since Play does nothing without a system.
    world().System<AudioSystem>().Register(*this);
    if (playOnEnable && clip) Play();
}

void AudioSource::OnDisabled() {
    if (m_State.system) m_State.system->Unregister(*this);
}

void AudioSource::Play() {
    if (!m_State.system) {
        // Game code asks every frame whether a sound plays and starts it if not: keep it quiet.
        Log::Debug("The audio source on {0} cannot play while it is disabled", name());
        return;
    }
    m_State.system->Play(*this);
}

void AudioSource::Stop() {
    if (m_State.system) m_State.system->StopPlaybacks(*this);
}

void AudioSource::Pause() {
    if (m_State.system) m_State.system->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (m_State.system) m_State.system->SetPaused(*this, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShotClip, float volumeScale) {
    if (!m_State.system || !oneShotClip || oneShotClip->frames() == 0) return;
    // Refreshed here so that the one-shot starts where the object is now.
    m_State.position = transform().position();
    m_State.system->StartPlayback(*this, oneShotClip, volumeScale, true);
}

bool AudioSource::isPlaying() const { return m_State.playbacks > 0; }

bool AudioSource::isPaused() const {
    // With no playbacks the loop would find nothing and wrongly report a pause.
    if (!m_State.system || m_State.playbacks == 0) return false;
    for (const auto& playback : m_State.system->m_Playbacks) {
        // One running playback, even a one-shot, means the source is not paused.
        if (playback.owner == this && !playback.paused) return false;
    }
    return true;
}

float AudioSource::time() const {
    // A negative slot means no clip from Play, though one-shots may still sound.
    if (!m_State.system || m_State.main < 0) return 0.0f;
    return static_cast<float>(m_State.system->PlaybackTime(m_State.main));
}

void AudioSource::SetTime(float seconds) {
    if (m_State.system && m_State.main >= 0) m_State.system->SetPlaybackTime(m_State.main, seconds);
}

bool AudioSource::hasVoice() const {
    if (!m_State.system || m_State.main < 0) return false;
    return m_State.system->m_Playbacks[static_cast<std::size_t>(m_State.main)].voice >= 0;
}

}  // namespace sf

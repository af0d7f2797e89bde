#include "content/audio/BackgroundMusic.h"

#include <vector>

#include "content/audio/Synth.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace content {
namespace {

const std::shared_ptr<const sf::AudioClip>& SilentLoop() {
    static const std::shared_ptr<const sf::AudioClip> clip = sf::AudioClip::FromFloats(
        "Silence", 2, synth::SampleRate, std::vector<float>(static_cast<std::size_t>(synth::Frames(0.25f)) * 2, 0.0f));
    return clip;
}

}  // namespace

sf::AudioSource* BackgroundMusic::Create(sf::World& world, const char* name, Sound theme, bool playOnEnable,
                                         bool active) {
    sf::SceneObject* object = world.CreateObject(name);
    // Filled in before anything is enabled, so the first enable already knows the theme.
    object->SetActive(false);
    auto* source = object->AddComponent<sf::AudioSource>();
    source->loop = true;
    source->playOnEnable = playOnEnable;
    source->spatialBlend = 0.0f;
    source->mixerGroup = sf::MixerGroup::Music;
    source->priority = 0;  // the music never gives its voice to a burst of effects
    source->volume = 0.8f;
    object->AddComponent<BackgroundMusic>()->theme = theme;
    object->SetActive(active);
    return source;
}

void BackgroundMusic::OnEnabled() { Begin(); }

// The source registers on its own enable and so chooses the output; asked before that, the
// output would read silent.
void BackgroundMusic::Begin() {
    if (m_Begun) return;
    sf::AudioSource* source = GetComponent<sf::AudioSource>();
    const sf::AudioSystem* audio = world().FindSystem<sf::AudioSystem>();
    if (!source || !source->isActiveAndEnabled() || !audio || audio->isSilent()) return;
    m_Begun = true;
    if (auto clip = SoundLibrary::GetWhenReady(theme)) {
        m_Ready = true;
        if (source->clip == clip) return;
        source->clip = std::move(clip);
    } else {
        source->clip = SilentLoop();
    }
    if (source->playOnEnable) source->Play();
}

void BackgroundMusic::OnUpdate() {
    if (m_Ready) return;
    if (!m_Begun) {
        Begin();
        return;
    }
    auto clip = SoundLibrary::GetWhenReady(theme);
    if (!clip) return;
    m_Ready = true;
    sf::AudioSource* source = GetComponent<sf::AudioSource>();
    if (!source) return;
    const bool playing = source->isPlaying(), paused = source->isPaused();
    source->clip = std::move(clip);
    if (!playing) return;
    source->Play();
    if (paused) source->Pause();
}

}  // namespace content

/*
 * Hides the panel at creation and adds a non-looping sound source if there is a clip. A ShowUI
 * request is only a flag; the next update acts on it and stamps the game time from which
 * maxShowTime is counted.
 */
#include "game/ai/EnemyDestroyed.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRect.h"

namespace game {

void EnemyDestroyed::OnCreated() {
    m_ShowLock = false;
    if (sf::UiRect* panel = UIPanel.get()) panel->object().SetActive(false);
    if (!soundEffect) return;
    auto* source = object().AddComponent<sf::AudioSource>();
    source->clip = soundEffect;
    source->playOnEnable = false;
    source->loop = false;
    source->spatialBlend = 0;
    source->dopplerLevel = 0;
    m_AudioSource = source;
}

void EnemyDestroyed::OnUpdate() {
    sf::UiRect* panel = UIPanel.get();
    if (!panel) return;
    sf::SceneObject& shown = panel->object();
    if (m_ShowLock) {
        shown.SetActive(true);
        // A request while the clip still plays prolongs the banner but does not restart the sound.
        if (sf::AudioSource* source = m_AudioSource.get(); source && !source->isPlaying()) source->Play();
        m_ShowLock = false;
        m_MaxShowTimer = sf::Time::GameTime();
    }
    if (shown.activeSelf() && sf::Time::GameTime() - m_MaxShowTimer >= maxShowTime) shown.SetActive(false);
}

}  // namespace game

// The "enemy destroyed" banner: a scene event asks for it, it shows with a sound for
// maxShowTime seconds after the last request.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class AudioClip;
class AudioSource;
class UiRect;
}  // namespace sf

namespace game {

class EnemyDestroyed : public sf::Component {
public:
    sf::Ref<sf::UiRect> UIPanel;
    float maxShowTime = 3;  // seconds
    std::shared_ptr<const sf::AudioClip> soundEffect;

    // Shown from the next frame on; a request while shown starts the time again.
    void ShowUI() { m_ShowLock = true; }

    sf::AudioSource* audioSource() const { return m_AudioSource.get(); }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    float m_MaxShowTimer = 0;
    bool m_ShowLock = false;
    sf::Ref<sf::AudioSource> m_AudioSource;
};

}  // namespace game

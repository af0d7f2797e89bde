// Gives every button of the scene, shown or hidden, its hover and press clicks when it
// starts, all sharing one audio source.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class AudioSource;
}

namespace game {

class AddUISound : public sf::Component {
public:
    sf::Ref<sf::AudioSource> ass;
    std::shared_ptr<const sf::AudioClip> onhover;
    std::shared_ptr<const sf::AudioClip> onpress;

protected:
    void OnStarted() override;
};

}  // namespace game

// The click of a menu button: a soft one when a pointer comes over it, a firmer one when it
// is pressed, both from the menu's one interface audio source.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiPointerEvent.h"

namespace sf {
class AudioSource;
}

namespace game {

class UISound : public sf::Component, public sf::IUiPointerEnterHandler, public sf::IUiPointerDownHandler {
public:
    static constexpr float kHoverVolume = 0.1f;
    static constexpr float kPressVolume = 0.3f;

    sf::Ref<sf::AudioSource> ass;
    std::shared_ptr<const sf::AudioClip> onhover;
    std::shared_ptr<const sf::AudioClip> onpress;

    void OnPointerEnter(const sf::UiPointerEvent& e) override;
    void OnPointerDown(const sf::UiPointerEvent& e) override;
};

}  // namespace game

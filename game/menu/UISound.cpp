#include "game/menu/UISound.h"

#include "engine/audio/AudioSource.h"

namespace game {

void UISound::OnPointerEnter(const sf::UiPointerEvent&) {
    sf::AudioSource* source = ass.get();
    if (!source || !onhover) return;
    // Sweeping over a row of buttons gives one click per button, not a pile of them.
    source->Stop();
    source->PlayOneShot(onhover, kHoverVolume);
}

void UISound::OnPointerDown(const sf::UiPointerEvent&) {
    if (sf::AudioSource* source = ass.get(); source && onpress) source->PlayOneShot(onpress, kPressVolume);
}

}  // namespace game

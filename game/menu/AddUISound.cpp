#include "game/menu/AddUISound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "game/menu/UISound.h"

namespace game {

void AddUISound::OnStarted() {
    for (sf::UiButton* button : world().FindObjectsOfType<sf::UiButton>(true)) {
        // A button that already clicks keeps its one set of sounds.
        if (button->GetComponent<UISound>()) continue;
        auto* sound = button->object().AddComponent<UISound>();
        sound->ass = ass;
        sound->onhover = onhover;
        sound->onpress = onpress;
    }
}

}  // namespace game

// The battle's one way in and out of the pause: the pause key (Escape unless the player bound
// another, and its gamepad button; on a phone the back button too), the on-screen pause and resume buttons, and the game losing the focus all come
// here. Pausing stops game time and every sound that plays and brings up the pause panel;
// the key pressed again resumes as the resume button does. Regaining the focus resumes
// nothing: a player coming back to the game finds it waiting on the panel.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
}

namespace game {

class MissionManager;
class PauseGameManager;

class PauseControl : public sf::Component {
public:
    sf::Ref<sf::SceneObject> pausePanel;      // carries the PauseGameManager
    sf::Ref<sf::SceneObject> pauseButton;     // shown while the flight is on: the key pauses only then
    // Panels that already hold the player (victory, failure, the continue offer, the
    // instructions): while one is up nothing pauses.
    std::vector<sf::Ref<sf::SceneObject>> blockingPanels;

    bool paused() const;
    // False when the battle is not in a state to pause (see above) or already paused.
    bool Pause(bool fromFocusLoss = false);
    void Resume();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    bool Blocked() const;
    void FollowFocus();
    void FocusChanged(bool focused);

    sf::Event<bool>::Token m_FocusToken = 0;
};

}  // namespace game

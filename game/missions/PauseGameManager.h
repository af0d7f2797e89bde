// The pause panel: while it is up the battle stands still with the background music on;
// its buttons resume, restart (keeping the ammunition used so far) or go back to the menu.
#pragma once

#include "engine/core/Component.h"

namespace game {

class PauseGameManager : public sf::Component {
public:
    void ResumeGameControl();
    void RestartGameControl();
    void MoveTOMenuControl();

protected:
    void OnEnabled() override;

private:
    void StoreWeapons();
};

}  // namespace game

/*
 * Hides the listed panels, skipping empty entries, and opens none itself.
 */
#include "game/menu/OnlyShowOnePanel.h"

namespace game {

void OnlyShowOnePanel::OnClick() {
    for (const sf::Ref<sf::SceneObject>& panel : gos)
        if (panel) panel->SetActive(false);
}

}  // namespace game

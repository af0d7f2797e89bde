/*
 * On the frame Escape goes down, checks the overlay, the main screen and the level screen in that
 * order; the first one showing settles the press.
 */
#include "content/menu/MenuBackKey.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiButton.h"

namespace content::menu {

void MenuBackKey::OnUpdate() {
    const sf::InputSystem* input = world().FindSystem<sf::InputSystem>();
    if (!input || !input->GetKeyDown(sf::KeyCode::Escape)) return;
    if (overlay && overlay->activeInHierarchy()) {
        // A CLOSE that cannot be pressed still uses up the key.
        if (overlayClose && overlayClose->IsInteractable()) overlayClose->onClick.Invoke();
        return;
    }
    if (mainScreen && mainScreen->activeInHierarchy()) return;
    if (levelScreen && levelScreen->activeInHierarchy()) {
        if (backToWorlds) backToWorlds();
    } else if (back) {
        back();
    }
}

}  // namespace content::menu

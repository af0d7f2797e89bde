#include "content/menu/MenuPanels.h"

#include "content/art/SpriteKit.h"
#include "content/ui/PanelStyle.h"
#include "engine/ui/UiButton.h"

namespace content::menu {

// Until this screen is built it is a card with its title and the way back.
sf::SceneObject* BuildControlsPanel(const MenuContext& context) {
    sf::SceneObject* screen = nullptr;
    sf::SceneObject* card = panel::Card(context.screens, "ControlsPanel", {760, 420}, context.kit, &screen);
    panel::Label(*card, "Title", "CONTROLS", 56, {720, 70}, {0, 140}, panel::kText);
    sf::UiButton* back = panel::Button(*card, "BackButton", "BACK", {0, -140}, panel::kPlain, context.kit);
    std::function<void()> goBack = context.back;
    back->onClick.Subscribe([goBack] { if (goBack) goBack(); });
    screen->SetActive(false);
    return screen;
}

}  // namespace content::menu

// The aircraft screen: the carousel on the hangar stand with its statistics, lock panel,
// purchase and selection, and the paint screen. The menu takes the screen object; tests and
// the menu scene reach the parts through the rest.
#pragma once

#include <functional>

namespace sf {
class SceneObject;
class UiText;
}  // namespace sf

namespace game {
class AirCraftShopManager;
class AircraftPaintModificationManager;
class Meu_AircraftDetail_Handler;
class ModelSelection;
}  // namespace game

namespace content::menu {

struct MenuContext;

struct AircraftScreen {
    sf::SceneObject* screen = nullptr;       // hidden; the menu shows it
    sf::SceneObject* browse = nullptr;       // the carousel's controls
    sf::SceneObject* paintScreen = nullptr;  // the swatches and the save button, hidden
    sf::SceneObject* carousel = nullptr;     // the 3-D carousel on the stand, awake from the start
    sf::UiText* selectLabel = nullptr;       // "SELECT", or "SELECTED" on the aircraft flown
    game::ModelSelection* selection = nullptr;
    game::AirCraftShopManager* shop = nullptr;
    game::Meu_AircraftDetail_Handler* detail = nullptr;
    game::AircraftPaintModificationManager* painter = nullptr;
    std::function<void()> markSelected;      // brings the select button's label up to date
};

AircraftScreen BuildAircraftScreen(const MenuContext& context);

}  // namespace content::menu

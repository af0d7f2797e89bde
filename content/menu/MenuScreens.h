// The menu scene's own screens: the main screen with its buttons and the gold display, the
// world choice and the level choice. MenuScene wires their buttons.
#pragma once

#include <vector>

namespace sf {
class SceneObject;
class UiButton;
class UiText;
}  // namespace sf

namespace game {
class EnvironmentHandler;
class LevelSelection;
}  // namespace game

namespace content {
struct SpriteKit;
}

namespace content::menu {

struct MainScreen {
    sf::SceneObject* screen = nullptr;
    sf::UiButton* play = nullptr;
    sf::UiButton* feedback = nullptr;
    sf::UiButton* aircraft = nullptr;
    sf::UiButton* weapons = nullptr;
    sf::UiButton* wheel = nullptr;
    sf::UiButton* settings = nullptr;
    sf::UiButton* removeAds = nullptr;  // its object is the menu's removeAdObj
    sf::UiButton* rate = nullptr;       // asks the store for its rating dialog
};
MainScreen BuildMainScreen(sf::SceneObject& parent, const SpriteKit& kit);

// The gold the player has, top right over every screen; returns the amount's text.
sf::UiText* BuildGoldDisplay(sf::SceneObject& parent, const SpriteKit& kit);

// A notice with one OK button that closes it.
sf::SceneObject* BuildNotice(sf::SceneObject& parent, const char* name, const char* text, const SpriteKit& kit);

struct WorldScreen {
    sf::SceneObject* screen = nullptr;
    sf::UiButton* mountain = nullptr;
    sf::UiButton* desert = nullptr;
    sf::UiButton* back = nullptr;
    game::EnvironmentHandler* handler = nullptr;
};
WorldScreen BuildWorldScreen(sf::SceneObject& parent, const SpriteKit& kit);

struct LevelScreen {
    sf::SceneObject* screen = nullptr;
    sf::SceneObject* mountainPanel = nullptr;
    sf::SceneObject* desertPanel = nullptr;
    std::vector<sf::UiButton*> mountainButtons;
    std::vector<sf::UiButton*> desertButtons;
    sf::UiButton* back = nullptr;
    game::LevelSelection* selection = nullptr;
};
LevelScreen BuildLevelScreen(sf::SceneObject& parent, int mountainLevels, int desertLevels, const SpriteKit& kit);

}  // namespace content::menu

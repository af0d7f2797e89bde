// The screens of the main menu that open from its main screen, each built by its own file into
// the menu's canvas. A builder makes its screen hidden and returns the object to show; the menu
// shows it from its button and `back` returns to the main screen.
#pragma once

#include <functional>

namespace sf {
class World;
class SceneObject;
}  // namespace sf

namespace game {
class CanvasHandler_3D;
}

namespace content {
struct SpriteKit;
}

namespace content::menu {

struct MenuContext {
    sf::World& world;
    sf::SceneObject& screens;       // full-screen parent of the screens, inside the safe area
    const SpriteKit& kit;
    game::CanvasHandler_3D& menu;   // the gold display, the aircraft lock panel
    sf::SceneObject& hangar;        // the 3-D stand in the hangar where the aircraft are shown
    std::function<void()> back;     // hides the open screen and shows the main screen again
    sf::SceneObject* music = nullptr;  // the menu's background music, switched by the sound setting
};

// Guns, missiles and special missiles: unlock, equip and ammunition.
sf::SceneObject* BuildWeaponShopPanel(const MenuContext& context);
// The aircraft carousel on the hangar stand, its statistics, purchase, selection and paint.
sf::SceneObject* BuildAircraftPanel(const MenuContext& context);
// The daily fortune wheel.
sf::SceneObject* BuildWheelPanel(const MenuContext& context);
// Sound, control scheme and the player's other settings.
sf::SceneObject* BuildSettingsPanel(const MenuContext& context);
// Opened from the settings: key and gamepad-button remapping and the tilt calibration.
sf::SceneObject* BuildControlsPanel(const MenuContext& context);

}  // namespace content::menu

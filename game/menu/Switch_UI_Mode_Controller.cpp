/*
 * Drives both layouts from one flag, so a single call shows one set and hides the other. At start
 * a stored mode of 0 picks the joystick and other values the buttons; switching later stores
 * nothing.
 */
#include "game/menu/Switch_UI_Mode_Controller.h"

#include "game/settings/GameSettings.h"

namespace game {

void Switch_UI_Mode_Controller::OnStarted() {
    if (GameSettings::controlMode() == 0) SetJoySticControls();
    else SetButtonControls();
}

void Switch_UI_Mode_Controller::SetJoySticControls() { Show(true); }
void Switch_UI_Mode_Controller::SetButtonControls() { Show(false); }

void Switch_UI_Mode_Controller::Show(bool joystick) {
    if (sf::SceneObject* o = joystickModeObj.get()) o->SetActive(joystick);
    if (sf::SceneObject* o = joystickSelectedModeObj.get()) o->SetActive(joystick);
    if (sf::SceneObject* o = buttonModeObj.get()) o->SetActive(!joystick);
    if (sf::SceneObject* o = buttonSelectedModeObj.get()) o->SetActive(!joystick);
}

}  // namespace game

// The settings screen's sound switch and control-mode choice. When it starts it shows what is
// stored (the switch only when a sound value was ever stored, else the switch keeps its scene
// state); every change is stored at once.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"

namespace sf {
class UiImage;
class UiToggle;
}  // namespace sf

namespace game {

class SettingPanel : public sf::Component {
public:
    sf::Ref<sf::UiToggle> soundOnOff;
    sf::Ref<sf::SceneObject> SoundObj;  // the background music
    // Entry 0 is the virtual joystick's button, entry 1 the touch pad's.
    std::vector<sf::Ref<sf::UiImage>> controllBtn;
    sf::SpritePtr selectedSprite;
    sf::SpritePtr defaultSprite;

    // Stores the control mode (0 joystick, otherwise touch pad) and marks its button.
    void SelectSetting(int val);
    void BackgroundSoundOnOff(bool isOn);

protected:
    void OnStarted() override;

private:
    void ShowControlMode(int val);
};

}  // namespace game

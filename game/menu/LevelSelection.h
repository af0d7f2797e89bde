// The level screens of both worlds: each time they are shown, the progress labels and the
// level buttons the player may start are set from storage. A button the stored progress
// does not reach keeps the locked look the scene gave it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace sf {
class UiButton;
class UiText;
}  // namespace sf

namespace game {

// A level button as the player sees it: the button, its label once unlocked, its padlock.
struct missionUI {
    sf::Ref<sf::UiButton> btn;
    sf::Ref<sf::SceneObject> missionText;
    sf::Ref<sf::SceneObject> lockImage;
};

struct missionDesertUI {
    sf::Ref<sf::UiButton> btn;
    sf::Ref<sf::SceneObject> missionText;
    sf::Ref<sf::SceneObject> lockImage;
};

class LevelSelection : public sf::Component {
public:
    std::vector<missionUI> missionUIs;              // mountain levels in order
    std::vector<missionDesertUI> missionDesertUIs;  // desert levels in order
    sf::Ref<sf::UiText> playedLevelNoTxt;
    sf::Ref<sf::UiText> desert_playedlevelNoTxt;

    // A world button: 0 the mountain, 1 the desert.
    void SetCurrentWorldValue(int worldVal);
    // The menu's banner advertisement comes off.
    void StopBannerAd();

protected:
    void OnEnabled() override;
};

}  // namespace game

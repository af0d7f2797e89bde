// The cinematic intro of the desert's story levels (6 to 10): while its camera flies over the
// level the story is told on an overlay; the aircraft waits with its engine quiet, its speeds
// at zero and the HUD, game UI and radar hidden. The intro's animation calls StartGamePlay at
// its end, which gives everything back and switches on what the level holds until play begins.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
}

namespace game {

class ShortCam_Level_Handler : public sf::Component {
public:
    static constexpr int FIRST_STORY_LEVEL = 6;
    static constexpr int LAST_STORY_LEVEL = 10;
    static constexpr std::string_view CINEMATIC_STATE = "cinamatic_Cam";

    sf::Ref<sf::SceneObject> shortStoryObj;  // the story overlay
    sf::Ref<sf::SceneObject> AircraftObj;
    sf::Ref<sf::SceneObject> gameUIObj;
    sf::Ref<sf::SceneObject> radarObj;
    std::vector<sf::Ref<sf::SceneObject>> UnlockObjs;    // switched on when play begins
    std::vector<sf::Ref<sf::SceneObject>> HUD_Aircraft;  // the cockpit HUD objects

    static bool IsStoryLevel(int desertLevel) {
        return desertLevel >= FIRST_STORY_LEVEL && desertLevel <= LAST_STORY_LEVEL;
    }

    void SetFighterSpeedZero();
    void SetAircraftHUDControls(bool val);
    void StartGamePlay();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;

private:
    void SetFog(bool on);
    void SetEngineSound(bool on);
    static void SetActive(const sf::Ref<sf::SceneObject>& object, bool active);
};

}  // namespace game

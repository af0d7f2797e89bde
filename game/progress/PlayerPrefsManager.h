// The game-state object: one per run, made in the first scene and kept across every scene
// load. Holds the current world and a few per-run values, the keys of the control and sound
// settings, the advertising unit identifiers, and the game's one way into analytics.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
}

namespace game {

class PlayerPrefsManager : public sf::Component {
public:
    // The live game-state object, or none.
    static sf::Ref<PlayerPrefsManager> instance;

    int crnt_Val = 0;  // 0 = mountain world, 1 = desert world
    int currentWorldVal() const { return crnt_Val; }
    void currentWorldVal(int value) { crnt_Val = value; }

    int activeMissionNumber = 0;
    std::string activeMissionDescription;
    bool desertWorldUnlock = false;
    int activeDesertMissionNumber = 0;
    std::string activeDesertMissionDescription;

    std::string setting_name = "control_mode";  // storage key of the control scheme
    std::string sound = "sound";                // storage key of the background sound; must stay "sound"
    int points = 0;

    std::string adUnitIdBannerAndroid;
    std::string adUnitIdBanneriOS;
    std::string adUnitIdinterstitialAndroid;
    std::string adUnitIdinterstitialiOS;
    std::string adUnitIdRewardAndroid;
    std::string adUnitIdRewardios;

    float skyboxRotatSpeed = 1.0f;  // degrees per second
    sf::Ref<sf::SceneObject> mountineObj;  // terrain set by the asset-bundle loader
    bool isMissionDone = false;

    // Per-mission "done" flags under the given keys: 1 once set, 0 until then.
    void SetMissionOn(std::string_view mission_no);
    int GetMissionOn(std::string_view mission_no) const;
    void SetDesertMissionOn(std::string_view missionDesert_no);
    int GetDesertMissionOn(std::string_view missionDesert_no) const;

    // Control scheme: 0 (or never set) = virtual joystick, anything else = touch pad.
    void SetControl(int val);
    int GetControl() const;
    // Background sound: 1 = on, 0 = off; 0 when never set.
    void SetSoundVal(int val);
    int GetSoundVal() const;

    // Reports an analytics event named `btnName` once the service's dependency check is done.
    void LogAnalyticsEvent(std::string_view btnName);

    // The sky's rotation in degrees, as set this frame.
    float skyRotation() const { return m_SkyRotation; }

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;

private:
    bool IsTheInstance() const { return instance.get() == this; }

    float m_SkyRotation = 0.0f;
};

}  // namespace game

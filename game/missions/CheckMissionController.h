// Holds the aircraft back while the battle loads: five seconds after the scene starts it
// switches the aircraft's spawner on (or, in the one mission flown without the player's
// aircraft, keeps it off and shrinks the aim HUD's unit markers).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace sf {
class SceneObject;
}

namespace game {

class FighterMissileSystem;

class CheckMissionController : public sf::Component {
public:
    static constexpr float LOAD_WAIT = 5;
    static constexpr int MISSION_WITHOUT_AIRCRAFT = 3;
    static constexpr float SMALL_UNIT_MARKERS = 0.05f;

    sf::Ref<sf::SceneObject> AircraftSpawner;
    sf::Ref<FighterMissileSystem> fighterMissileSystem_TouchPad;  // either may be absent
    sf::Ref<FighterMissileSystem> fighterMissileSystem_Virtual;

    void WaitForGameLoad();

protected:
    void OnStarted() override;

private:
    sf::Routine DelayedStart();
};

}  // namespace game

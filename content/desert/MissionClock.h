// What ticks a level's mission timer: once a frame while the player flies the mission, from
// the mission's start (or, in a story level, from when the intro hands over) until the
// mission is won or lost, or the time has run out. It holds still while the aircraft is not
// in the scene or is down, so a continue offer is not spent failing the mission again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
}

namespace game {
class CountDown;
class FighterLifeSystem;
class MissionManager;
}  // namespace game

namespace content::desert {

class MissionClock : public sf::Component {
public:
    sf::Ref<game::CountDown> timer;
    sf::Ref<game::MissionManager> mission;
    sf::Ref<game::FighterLifeSystem> aircraft;
    bool waitForMissionStart = true;  // off: runs from when it is switched on

    bool running() const { return m_Running; }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void MissionStarted() { m_Running = !m_Ended; }
    void MissionEnded() {
        m_Ended = true;
        m_Running = false;
    }

    bool m_Running = false;
    bool m_Ended = false;
};

}  // namespace content::desert

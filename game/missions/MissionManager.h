// The battle's mission controller. For now it holds what the aircraft and the level's
// objectives report into: the live instance, the won mission, the failed one and the lost
// one. The rest of the mission flow (briefing, start gate, pause, the continue offer) fills
// in the rest of this class.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class MissionManager : public sf::Component {
public:
    // True after the mission was won, false after it failed; it outlives scene loads, so a
    // rewarded advertisement watched afterwards knows whether it pays a bonus or a continue.
    static inline bool isMissionSuccessReward = false;

    // What the scene does when the mission is won (the victory panel).
    sf::Event<> missionSuccessEvent;
    // What the scene does when the mission is lost (the failure panel).
    sf::Event<> missionFailureEvent;

    // The manager created last, or none once it is gone.
    static MissionManager* GetInstance() { return ms_Instance.get(); }

    // The mission is won.
    void MissileSuccess();
    // The player failed: a crash, a time-out, death.
    void MissionFailure();
    // The mission is lost outright, with nothing left to offer.
    void MissionGameOver();

protected:
    void OnCreated() override;

private:
    static inline sf::Ref<MissionManager> ms_Instance;
};

}  // namespace game

// The battle's mission controller. For now it holds only what the player aircraft reports
// into: the live instance and the won mission. The mission flow (briefing, start gate,
// failure, game over and their events) fills in the rest of this class.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class MissionManager : public sf::Component {
public:
    // What the scene does when the mission is won (the victory panel).
    sf::Event<> missionSuccessEvent;

    // The manager created last, or none once it is gone.
    static MissionManager* GetInstance() { return ms_Instance.get(); }

    // The mission is won.
    void MissileSuccess();

protected:
    void OnCreated() override;

private:
    static inline sf::Ref<MissionManager> ms_Instance;
};

}  // namespace game

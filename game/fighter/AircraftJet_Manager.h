// Brings the player aircraft back when the player continues after a failed mission. The
// failure hides the aircraft's model, colliders and environment; while the continue counts
// down the aircraft is set up again every second (level, shown, first camera view, a fresh
// body), and when the continue is granted the aircraft goes back to its default position with
// life, its systems bound again and flying speeds.
//
// The aircraft is a child of this manager's object: moving the manager places the aircraft.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/Singleton.h"

namespace game {

class AircraftJet_Manager : public Singleton<AircraftJet_Manager> {
public:
    // Life given back by a continue.
    static constexpr int CONTINUE_LIFE = 200;

    sf::Ref<sf::SceneObject> AircraftObj;             // the aircraft's root
    sf::Ref<sf::SceneObject> aircraftModelObj;        // its visible model
    sf::Ref<sf::SceneObject> aircraftColliderGrpObj;  // the object grouping its colliders
    sf::Ref<sf::SceneObject> environmentObj;          // shown and hidden with the aircraft
    sf::Vec3 DefaultPosition{0};                      // where a continued aircraft flies on

    // Shows or hides the environment, the colliders and the model, in that order.
    void SetAircraftsubObjStatus(bool val);
    void SetUpAicraftObj();
    void AircraftObjController();
    void ControllSwitchMissileMode();
};

}  // namespace game

// Turns the hangar stand's turntable slowly, so the aircraft on it shows every side.
#pragma once

#include "engine/core/Component.h"

namespace content::menu {

class StandTurner : public sf::Component {
public:
    float degreesPerSecond = 12;

protected:
    void OnUpdate() override;

private:
    float m_Angle = 0;
};

}  // namespace content::menu

#include "content/menu/StandTurner.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace content::menu {

void StandTurner::OnUpdate() {
    // Unscaled: a paused game elsewhere must not stop the menu's show.
    m_Angle = std::fmod(m_Angle + degreesPerSecond * sf::Time::UnscaledFrameTime(), 360.0f);
    transform().SetLocalRotation(sf::math::Euler(0, m_Angle, 0));
}

}  // namespace content::menu

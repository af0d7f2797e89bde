// Puts the player back at the range's start: after a crash, once the wreck has burnt for a
// moment, or at once when the aircraft stayed out of the battle area too long. The range is
// for trying weapons, so nothing there ends the flight.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace content {

class RangeRespawn : public sf::Component {
public:
    sf::Ref<sf::SceneObject> aircraft;
    sf::Vec3 spawnPosition{0};
    sf::Quat spawnRotation = sf::math::Identity;
    float crashPause = 3;  // seconds the wreck is left before the next aircraft arrives

    void PutBack();
    void CrashAndComeBack();
    bool waitingAfterCrash() const { return m_ComeBackAt >= 0; }

protected:
    void OnUpdate() override;

private:
    float m_ComeBackAt = -1;
};

}  // namespace content

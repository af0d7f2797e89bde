// Removes its own object when it physically touches a tank: for rounds that do collide
// through the physics (not pooled Bullets, which sweep rays instead).
#pragma once

#include "engine/core/Component.h"

namespace game {

class BulletCollision : public sf::Component {
protected:
    void OnCollisionBegin(const sf::Collision& collision) override;
};

}  // namespace game

// A target that drives straight ahead at 10 m/s and counts the rounds that strike it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class EnemyMover : public sf::Component {
public:
    static constexpr float kSpeed = 10.0f;  // metres per second

    int bulletTouchCount = 0;

protected:
    void OnUpdate() override;
    void OnCollisionBegin(const sf::Collision& collision) override;
    void AddToDigest(sf::StateDigest& digest) const override;
};

}  // namespace game

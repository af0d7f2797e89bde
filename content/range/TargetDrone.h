// A target drone of the firing range: a slow, aircraft-like dummy that circles its orbit and
// takes damage like any unit. At zero life it explodes and is switched off; the drone field
// brings it back after a pause, so a player can try every weapon again and again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/fighter/LifeSystem.h"

namespace sf {
class RigidBody;
}

namespace game {
class PoolItem;
}

namespace content {

class TargetDrone : public sf::Component, public game::LifeSystem {
public:
    int lifeMax = 40;
    sf::Vec3 orbitCentre{0};
    float orbitRadius = 600;
    float speed = 80;        // metres per second along the orbit (about 290 km/h)
    float startAngle = 0;    // degrees round the orbit, from +z toward +x
    bool clockwise = true;
    sf::Ref<game::PoolItem> dieEffect;  // the explosion spawned from its pool at zero life

    int LifeCurrent() const override { return m_Life; }
    void LifeCurrent(int value) override { m_Life = value; }
    void AddLife(int life) override;
    void ReduceLife(int life) override;

    // Back at its starting point with full life (the drone field calls it after a pause).
    void Respawn();
    // From now on (and after each respawn) it flies straight on from `from` along the level
    // `heading`: an orbit too wide to see the turn. For trials that want a drone dead ahead.
    void FlyStraight(const sf::Vec3& from, const sf::Vec3& heading);
    bool IsDown() const { return m_Life <= 0; }
    float downSince() const { return m_DownSince; }
    // Where the orbit puts the drone after `angle` degrees, and which way it then flies.
    sf::Vec3 OrbitPoint(float angle) const;
    sf::Quat OrbitRotation(float angle) const;

protected:
    void AddToDigest(sf::StateDigest& digest) const override;
    void OnStarted() override;
    void OnFixedUpdate() override;

private:
    int m_Life = 0;
    float m_Angle = 0;
    float m_DownSince = 0;
    sf::Ref<sf::RigidBody> m_Body;
};

}  // namespace content

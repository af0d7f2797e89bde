// The pooled round of every machine gun, the player's and the AI's. It flies straight at the
// velocity it was fired with and never collides through the physics: each frame it casts a
// ray from where each of its swept points was to where it is, so a fast round cannot pass
// through a thin target between two frames. A hit shows the impact effect chosen by the hit
// layer, takes life off the nearest LifeSystem and sends the round back to its pool; so does
// the end of its lifetime.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "game/core/PoolItem.h"

namespace sf {
class RigidBody;
class SceneObject;
class Transform;
}  // namespace sf

namespace game {

class Pool;

class Bullet : public PoolItem {
public:
    // Distance an impact effect stands off the surface, along its normal.
    static constexpr float IMPACT_EFFECT_OFFSET = 1.5f;

    struct ImpactEffectInfo {
        sf::Ref<PoolItem> effect;                          // template of the effect to spawn
        sf::LayerMask hitMatchLayer = sf::layers::All;      // layers this effect is for
        sf::Ref<game::Pool> effectPool;                     // filled at start-up
    };

    // Points swept separately; none: the round's own position.
    std::vector<sf::Ref<sf::Transform>> collisionDetectPoints;
    sf::LayerMask collisionDetectLayer = sf::layers::All;
    float speed = 300;           // m/s along the round's forward axis, on top of the shooter's
    float autoDestroyTime = 3;   // seconds after firing
    int hitDamage = 2;
    std::vector<ImpactEffectInfo> impactEffectInfoArray;  // tested in order

    // Right after the pool hands the round out at the muzzle: `owner` is the shooter's object,
    // `baseVelocity` the shooter's own velocity.
    void OpenFire(sf::SceneObject* owner, const sf::Vec3& baseVelocity);
    // Back to the pool, once per flight.
    void BulletDestroy();

    sf::SceneObject* Owner() const { return m_Owner.get(); }
    float LaunchTime() const { return m_LaunchTime; }

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnUpdate() override;

private:
    sf::Vec3 SweptPoint(std::size_t index) const;
    // True when the segment of point `index` hit something (handled before returning).
    bool Sweep(std::size_t index);
    void OnHit(const sf::Vec3& point, const sf::Vec3& normal, sf::SceneObject& hitObject);

    sf::Ref<sf::SceneObject> m_Owner;
    int m_OwnerLayer = -1;  // kept, so the bit comes back even if the owner is gone by then
    sf::Ref<sf::RigidBody> m_Rigidbody;
    std::vector<sf::Vec3> m_PreviousPositionArray;
    float m_LaunchTime = 0;
    bool m_DestroyLock = false;
};

}  // namespace game

// A missile's pooled smoke trail. While attached it lays smoke (optionally wobbling, so the
// trail is not a ruler line); let go, it stops making visible smoke and waits exactly one
// particle lifetime, so the trail already in the air thins out where it is, then goes back
// to its pool.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ValueRange.h"
#include "game/core/PoolItem.h"
#include "game/fighter/ITrailEffect.h"

namespace game {

class TrailSmoke : public PoolItem, public ITrailEffect {
public:
    bool openJitterEffect = false;
    float jitterSpeed = 90;       // degrees per second
    float jitterAngleMax = 5;     // degrees per axis
    float jitterRefreshRate = 15; // new wobble targets per second

    void Attach(sf::Transform* parent) override;
    void Detach() override;

    sf::ParticleEffect* particleSystem() const { return m_ParticleSystem.get(); }
    float recycleTime() const { return m_RecycleTime; }
    const sf::Vec3& jitterRot() const { return m_JitterRot; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnUpdate() override;

private:
    void UpdateJitter();

    sf::Ref<sf::ParticleEffect> m_ParticleSystem;
    sf::FloatRange m_StartSize;
    sf::Vec3 m_OriginalEulers{0};
    sf::Vec3 m_NewJitterRot{0};
    sf::Vec3 m_JitterRot{0};
    float m_JitterEffectTimer = 0;
    float m_RecycleTime = 0;
    float m_RecycleTimer = 0;
};

}  // namespace game

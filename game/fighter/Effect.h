// A pooled one-shot particle effect (an impact, an explosion, a muzzle flash): it plays when
// it leaves the pool and goes back the first frame after all its particles are gone, even if
// whoever spawned it parented it somewhere meanwhile.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/fx/ParticleEffect.h"
#include "game/core/PoolItem.h"

namespace game {

class Effect : public PoolItem {
public:
    const std::vector<sf::Ref<sf::ParticleEffect>>& particleSystems() const { return m_ParticleSystemArray; }
    // Seconds a copy of `effect` stays out once spawned: its longest emission and particle
    // life (with the start delay); none for an effect that loops and so never goes back alone.
    static float Lifetime(const sf::SceneObject& effect);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    std::vector<sf::Ref<sf::ParticleEffect>> m_ParticleSystemArray;
};

}  // namespace game

// A missile's pooled tail flame. It grows in from nothing each time it leaves the pool
// (short, transparent particles easing to their authored lifetime and tint), and goes back
// to the pool the first frame it finds itself let go of: a flame has no afterglow.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/Material.h"
#include "game/core/PoolItem.h"
#include "game/fighter/ITrailEffect.h"

namespace game {

class TailFlame : public PoolItem, public ITrailEffect {
public:
    float startFlameSpeed = 1;  // how fast the flame grows and fades in

    void Attach(sf::Transform* parent) override;
    void Detach() override;

    float currentAlpha() const { return m_TailMaterialCurrentAlphaValue; }
    float currentLifeTime() const { return m_TailFlameCurrentLifeTime; }
    float originalLifeTime() const { return m_TailFlameOriginalLifeTime; }
    sf::ParticleEffect* particleSystem() const { return m_TailFlameParticleSystem.get(); }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnUpdate() override;

private:
    void Apply();

    sf::Ref<sf::ParticleEffect> m_TailFlameParticleSystem;
    // Its own copy, so that one flame fading in leaves the others alone.
    sf::MaterialPtr m_TailFlameRenderMaterial;
    sf::Color m_TailFlameMaterialColor;
    float m_TailFlameOriginalLifeTime = 0;
    float m_TailMaterialCurrentAlphaValue = 0;
    float m_TailFlameCurrentLifeTime = 0;
};

}  // namespace game

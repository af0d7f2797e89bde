/*
 * Eases a particle lifetime and a tint alpha up from zero, frame by frame, and writes both to the
 * effect through Apply. The authored values are captured once at creation, and each enabling
 * restarts the ease.
 */
#include "game/fighter/TailFlame.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void TailFlame::OnCreated() {
    sf::ParticleEffect* fx = GetComponentInChildren<sf::ParticleEffect>(true);
    m_TailFlameParticleSystem = fx;
    if (!fx) return;
    // Comes before the material is fetched, so the pointer kept is this flame's copy.
    fx->OwnMaterial();
    m_TailFlameRenderMaterial = fx->renderer.material;
    m_TailFlameMaterialColor = m_TailFlameRenderMaterial->GetColor("_TintColor");
    m_TailFlameOriginalLifeTime = fx->main.startLifetime.max;
}

void TailFlame::OnEnabled() {
    m_TailMaterialCurrentAlphaValue = 0;
    m_TailFlameCurrentLifeTime = 0;
    Apply();
}

void TailFlame::OnUpdate() {
    const float dt = sf::Time::FrameTime();
    // Closes a share of the remaining gap: at speed 1 and a 0.02 s frame, 20% for lifetime but 2%
    // for alpha.
    m_TailFlameCurrentLifeTime =
        sf::math::Lerp(m_TailFlameCurrentLifeTime, m_TailFlameOriginalLifeTime, dt * startFlameSpeed * 10);
    m_TailMaterialCurrentAlphaValue = sf::math::Lerp(m_TailMaterialCurrentAlphaValue, 1, dt * startFlameSpeed);
    Apply();
    // Detach only clears the parent; this check does the recycling.
    if (!transform().parent()) Recycle();
}

void TailFlame::Apply() {
    sf::ParticleEffect* fx = m_TailFlameParticleSystem.get();
    if (!fx || !m_TailFlameRenderMaterial) return;
    fx->main.startLifetime = m_TailFlameCurrentLifeTime;
    sf::Color tint = m_TailFlameMaterialColor;
    tint.a = m_TailMaterialCurrentAlphaValue;
    m_TailFlameRenderMaterial->SetColor("_TintColor", tint);
}

void TailFlame::Attach(sf::Transform* parent) { transform().SetParent(parent); }

void TailFlame::Detach() { transform().SetParent(nullptr); }

}  // namespace game

/*
 * Wobbles the emitter while the trail has a parent, and counts down to recycling once it has none.
 * Detach starts that wait and zeroes the particle size; OnEnabled restores the size for the next
 * use.
 */
#include "game/fighter/TrailSmoke.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void TrailSmoke::OnCreated() {
    sf::ParticleEffect* fx = GetComponentInChildren<sf::ParticleEffect>(true);
    m_ParticleSystem = fx;
    if (!fx) return;
    m_StartSize = fx->main.startSize;
    m_RecycleTime = fx->main.startLifetime.max;
    if (openJitterEffect) m_OriginalEulers = fx->transform().localEulerAngles();
}

void TrailSmoke::OnEnabled() {
    const float now = sf::Time::GameTime();
    if (openJitterEffect) {
        m_JitterEffectTimer = now;
        m_NewJitterRot = sf::Vec3(0);
        m_JitterRot = sf::Vec3(0);
    }
    // Undoes the zero size Detach left behind, or a reused trail would emit invisible smoke.
    if (sf::ParticleEffect* fx = m_ParticleSystem.get()) fx->main.startSize = m_StartSize;
    m_RecycleTimer = now;
}

void TrailSmoke::OnUpdate() {
    const float now = sf::Time::GameTime();
    if (transform().parent()) {
        // The timer holds a start time: with a 2 s lifetime, a trail let go at 10 s is recycled on
        // the first update at 12 s or later.
        if (openJitterEffect) UpdateJitter();
    } else if (now - m_RecycleTimer >= m_RecycleTime) {
        Recycle();
    }
}

void TrailSmoke::UpdateJitter() {
    sf::ParticleEffect* fx = m_ParticleSystem.get();
    if (!fx) return;
    const float now = sf::Time::GameTime();
    // The rate check avoids a division by zero; at 15 a new target comes about every 0.067 s.
    if (jitterRefreshRate > 0 && now - m_JitterEffectTimer >= 1 / jitterRefreshRate) {
        m_JitterEffectTimer = now;
        m_NewJitterRot = {sf::Random::Range(-jitterAngleMax, jitterAngleMax),
                          sf::Random::Range(-jitterAngleMax, jitterAngleMax),
                          sf::Random::Range(-jitterAngleMax, jitterAngleMax)};
    }
    m_JitterRot = sf::math::MoveTowards(m_JitterRot, m_NewJitterRot, jitterSpeed * sf::Time::FrameTime());
    // Added to the authored angles, not the current ones, so the wobble never accumulates.
    fx->transform().SetLocalEulerAngles(m_OriginalEulers + m_JitterRot);
}

void TrailSmoke::Attach(sf::Transform* parent) { transform().SetParent(parent); }

void TrailSmoke::Detach() {
    transform().SetParent(nullptr);
    m_RecycleTimer = sf::Time::GameTime();
    if (sf::ParticleEffect* fx = m_ParticleSystem.get()) fx->main.startSize = 0;
}

}  // namespace game

/*
 * Gathers the particle effects under the object at creation, then polls them each frame and
 * recycles the object once none is playing.
 */
#include "game/fighter/Effect.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game {

void Effect::OnCreated() {
    m_ParticleSystemArray.clear();
    for (sf::ParticleEffect* fx : object().GetComponentsInChildren<sf::ParticleEffect>(true)) {
        m_ParticleSystemArray.emplace_back(fx);
    }
}

float Effect::Lifetime(const sf::SceneObject& effect) {
    float longest = 0;
    for (const sf::ParticleEffect* fx : effect.GetComponentsInChildren<sf::ParticleEffect>(true)) {
        if (fx->main.looping) return 0;
        // A delay of 0.5, a duration of 2 and a longest particle life of 1.5 give 4 seconds.
        longest = std::max(longest, fx->main.startDelay + fx->main.duration + fx->main.startLifetime.max);
    }
    return longest;
}

void Effect::OnUpdate() {
    for (const auto& fx : m_ParticleSystemArray) {
        if (fx && fx->isPlaying()) return;
    }
    // Detached first, so the pooled object no longer hangs under a spawner.
    transform().SetParent(nullptr);
    Recycle();
}

}  // namespace game

#include "game/fighter/Effect.h"

#include "engine/core/Transform.h"

namespace game {

void Effect::OnCreated() {
    m_ParticleSystemArray.clear();
    for (sf::ParticleEffect* fx : object().GetComponentsInChildren<sf::ParticleEffect>(true)) {
        m_ParticleSystemArray.emplace_back(fx);
    }
}

void Effect::OnUpdate() {
    for (const auto& fx : m_ParticleSystemArray) {
        if (fx && fx->isPlaying()) return;
    }
    transform().SetParent(nullptr);
    Recycle();
}

}  // namespace game

// A smoke or fire effect on the aircraft, shown while life is at or below its trigger.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

struct DamageEffectInfo {
    int triggerLife = 0;
    sf::Ref<sf::SceneObject> effect;
};

}  // namespace game

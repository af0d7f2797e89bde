// The touch controls' transparency step, taken once per physics step: straight to the target,
// or toward it by at most `speed` when the control fades.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiCanvasGroup.h"

namespace game {

inline void StepTouchControlAlpha(sf::UiCanvasGroup* group, float target, bool fade, float speed) {
    if (!group) return;
    group->alpha = fade ? sf::math::MoveTowards(group->alpha, target, speed) : target;
}

}  // namespace game

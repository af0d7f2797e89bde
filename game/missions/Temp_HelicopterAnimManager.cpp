/*
 * Hands the level over from its intro by switching scene objects on and off.
 */
#include "game/missions/Temp_HelicopterAnimManager.h"

#include "engine/core/SceneObject.h"

namespace game {

void Temp_HelicopterAnimManager::DefaultHelicopterHandler() {
    for (const auto& path : helicopterPath) {
        if (sf::SceneObject* o = path.get()) o->SetActive(true);
    }
    if (sf::SceneObject* helicopter = defaultHelicopter.get()) helicopter->SetActive(true);
    // Switches off this component's own object, so it follows the activations.
    object().SetActive(false);
}

}  // namespace game

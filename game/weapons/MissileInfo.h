// One missile slot: where the missile hangs, its indicator, the mounted missile and its reload.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace sf {
class UiImage;
}

namespace game {

struct MissileInfo {
    sf::Ref<sf::Transform> mountPoint;
    sf::Ref<sf::UiImage> stateImage;  // fill 1 loaded, 0 just launched, rising while reloading
    sf::Ref<sf::SceneObject> MissileGameObject;
    float ReloadTimer = 0;
    bool CanReload = false;
};

}  // namespace game

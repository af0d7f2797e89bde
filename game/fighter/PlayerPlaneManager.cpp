#include "game/fighter/PlayerPlaneManager.h"

#include "engine/core/Log.h"
#include "game/progress/StorageManager.h"

namespace game {

void PlayerPlaneManager::OnStarted() {
    const int count = static_cast<int>(playerPlaneList.size());
    int chosen = StorageManager::selectmodelNumber();
    if (count > 0 && (chosen < 0 || chosen >= count)) {
        // A battle with no aircraft on show cannot be flown: the first model stands in.
        sf::Log::Warning("PlayerPlaneManager: no aircraft model {0} among {1}; showing the first", chosen, count);
        chosen = 0;
    }
    for (int i = 0; i < count; ++i) {
        if (sf::SceneObject* plane = playerPlaneList[static_cast<std::size_t>(i)].get()) plane->SetActive(i == chosen);
    }
}

}  // namespace game

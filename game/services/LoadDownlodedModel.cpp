#include "game/services/LoadDownlodedModel.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/services/LoadAssetBundle.h"

namespace game {

void LoadDownlodedModel::OnStarted() { StartRoutine(Place()); }

sf::Routine LoadDownlodedModel::Place() {
    // The download's result lands before any routine runs in its frame, terrain included.
    if (LoadAssetBundle::downloading()) co_await sf::WaitUntil([] { return !LoadAssetBundle::downloading(); });
    PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    sf::SceneObject* terrainTemplate = prefs ? prefs->mountineObj.get() : nullptr;
    if (!terrainTemplate) co_return;
    sf::SceneObject* terrain = world().Instantiate(*terrainTemplate);
    terrain->SetTag("Terrain");
    // Every part of it, so that whatever hits any of them hits the terrain.
    terrain->SetLayerRecursively(terrainLayer);
    sf::Log::Info("Downloaded terrain '{0}' placed", terrain->name());
}

}  // namespace game

#include "game/fighter/PlaceSelectedModel.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/progress/StorageManager.h"

namespace game {

void PlaceSelectedModel::OnCreated() {
    if (!instnce) instnce = this;
}

void PlaceSelectedModel::OnStarted() { ModelInstantiate(); }

void PlaceSelectedModel::ModelInstantiate() {
    const int count = static_cast<int>(models.size());
    int chosen = StorageManager::selectmodelNumber();
    if (count > 0 && (chosen < 0 || chosen >= count)) {
        sf::Log::Warning("PlaceSelectedModel: no aircraft model {0} among {1}; placing the first", chosen, count);
        chosen = 0;
    }
    sf::SceneObject* model = count > 0 ? models[static_cast<std::size_t>(chosen)].get() : nullptr;
    if (!model) {
        sf::Log::Warning("PlaceSelectedModel: no model template for aircraft {0}; the placed model stays", chosen);
        return;
    }
    if (transform().childCount() > 0) {
        // Taken off and hidden now, freed at the end of the frame: the placer holds only the
        // new model at once, even when the model is chosen twice in one frame.
        sf::SceneObject& old = transform().GetChild(0)->object();
        old.SetActive(false);
        old.transform().SetParent(nullptr);
        world().Destroy(&old);
    }
    world().Instantiate(*model, &transform());
}

}  // namespace game

// Places a copy of the chosen aircraft model as this object's child, when it starts and again
// whenever the model is chosen anew in battle.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class PlaceSelectedModel : public sf::Component {
public:
    // The first placer created, while it lives.
    static inline sf::Ref<PlaceSelectedModel> instnce;

    std::vector<sf::Ref<sf::SceneObject>> models;  // model templates, by model number

    // Replaces the placed model with a copy of the stored model number's.
    void ModelInstantiate();

protected:
    void OnCreated() override;
    void OnStarted() override;
};

}  // namespace game

// The in-battle aircraft picker: opening it pauses the battle and puts the model-selection
// panel in place of the HUD and the battle camera; choosing a model closes it, resumes the
// battle and has the placer put the newly chosen model in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class ModelSelectHandlerForGamePlay : public sf::Component {
public:
    sf::Ref<sf::SceneObject> mainCanvas;         // the battle HUD
    sf::Ref<sf::SceneObject> mainCameraRig;      // the battle camera rig
    sf::Ref<sf::SceneObject> modelSelectionObj;  // the model-selection panel

    void ClickOnSelectModel();
    void SelectModel();

private:
    void ShowPanel(bool open);
};

}  // namespace game

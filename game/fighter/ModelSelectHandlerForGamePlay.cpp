/*
 * The two public calls share ShowPanel but move the global time scale opposite ways, so game time
 * stays at 0 until SelectModel runs.
 */
#include "game/fighter/ModelSelectHandlerForGamePlay.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/fighter/PlaceSelectedModel.h"

namespace game {

// A reference that is unset or gone is skipped and the others still switch.
void ModelSelectHandlerForGamePlay::ShowPanel(bool open) {
    if (sf::SceneObject* canvas = mainCanvas.get()) canvas->SetActive(!open);
    if (sf::SceneObject* rig = mainCameraRig.get()) rig->SetActive(!open);
    if (sf::SceneObject* panel = modelSelectionObj.get()) panel->SetActive(open);
}

void ModelSelectHandlerForGamePlay::ClickOnSelectModel() {
    ShowPanel(true);
    sf::Time::SetTimeScale(0);
}

void ModelSelectHandlerForGamePlay::SelectModel() {
    // Resumes at exactly 1, whatever the scale was before the picker opened.
    sf::Time::SetTimeScale(1);
    ShowPanel(false);
    if (PlaceSelectedModel* placer = PlaceSelectedModel::instnce.get()) placer->ModelInstantiate();
    else sf::Log::Warning("ModelSelectHandlerForGamePlay: no model placer in this battle; the model stays as it was");
}

}  // namespace game

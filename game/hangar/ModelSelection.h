// The aircraft carousel of the main menu: its children are the aircraft models, one on show at
// a time. Browsing shows each model's lock panel and price, page dot and statistics; opening
// the carousel brings back the stored selection. Prices come from the aircraft shop, figures
// from the statistics panel, the lock panel from the menu's controller.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/Singleton.h"

namespace sf {
class AudioSource;
class MeshRenderer;
class UiButton;
class UiText;
}  // namespace sf

namespace game {

class ModelSelection : public Singleton<ModelSelection> {
public:
    static constexpr int kAircraftCount = 5;

    int currentModel = 0;
    int totalAirCraft = kAircraftCount;
    std::vector<sf::Ref<sf::MeshRenderer>> aircraftsMeshArr;  // the painted body of each model
    sf::Ref<sf::UiText> modelName;
    std::vector<sf::Ref<sf::SceneObject>> indicator_Obj_Arr;  // page dots, one per model
    sf::Ref<sf::UiButton> previousButton;
    sf::Ref<sf::UiButton> nextButton;
    sf::Ref<sf::SceneObject> selectionPanel;
    sf::Ref<sf::SceneObject> startScreenPanel;
    sf::Ref<sf::AudioSource> source;

    // -1 for the previous model, +1 for the next; wraps round at both ends.
    void ChangeModel(int change);
    // Shows child `index` alone and writes its name.
    void SelectModel(int index);
    // The select button: the model on show becomes the one flown.
    void SelectedModel();
    sf::MeshRenderer* GetAircraftMesh(int index) const;
    int GetAircraftLength() const { return static_cast<int>(aircraftsMeshArr.size()); }
    int GetCurrentModelIndex() const { return currentModel; }

protected:
    void OnEnabled() override;
    void OnStarted() override;
};

}  // namespace game

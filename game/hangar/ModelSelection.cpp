#include "game/hangar/ModelSelection.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiText.h"
#include "game/hangar/Meu_AircraftDetail_Handler.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/progress/AirCraftLockStatus.h"
#include "game/progress/StorageManager.h"

namespace game {

void ModelSelection::OnEnabled() {
    int stored = StorageManager::selectmodelNumber();
    sf::Log::Info("select num {0}", stored);
    if (stored < 0 || stored >= transform().childCount()) {
        // The walk would wrap round and end on some other model: the first one stands in,
        // as it does in battle.
        sf::Log::Warning("no aircraft model {0} in the carousel; showing the first", stored);
        stored = 0;
    }
    totalAirCraft = kAircraftCount;
    AirCraftLockStatus::InitializeAirCraftSelectionList();
    // Each opening walks from the first model, whatever was on show when it was closed, so
    // the walk ends on the stored model with its lock panel, dot and figures.
    currentModel = 0;
    if (stored != 0) {
        for (int i = 0; i < stored; ++i) ChangeModel(+1);
    } else {
        // A step of none: the first model's figures, and its lock panel and dot too, which a
        // model browsed to before the carousel was last closed would otherwise have left.
        ChangeModel(0);
    }
}

void ModelSelection::OnStarted() {
    source = GetComponent<sf::AudioSource>();
    const int stored = StorageManager::selectmodelNumber();
    const int last = transform().childCount() - 1;
    currentModel = stored < 0 || stored > last ? 0 : stored;
    SelectModel(currentModel);
}

void ModelSelection::ChangeModel(int change) {
    const int last = transform().childCount() - 1;
    if (last < 0) return;
    sf::Log::Info("1");
    currentModel += change;
    sf::Log::Info("2");
    if (currentModel > last) {
        sf::Log::Info("3");
        currentModel = 0;
    }
    sf::Log::Info("currentModel {0}", currentModel);
    if (currentModel < 0) {
        sf::Log::Info("4");
        currentModel = last;
    }
    sf::Log::Info("5");

    const std::vector<bool>& locked = AirCraftLockStatus::airCrftLockStatus.isLocked;
    const bool isLocked = currentModel < static_cast<int>(locked.size()) && locked[static_cast<std::size_t>(currentModel)];
    if (CanvasHandler_3D* menu = CanvasHandler_3D::Instance()) {
        sf::Log::Info("6");
        menu->AirCraftSelection_LockPanelController(isLocked);
        if (isLocked) menu->SetairCraftPurchaseValueToText(currentModel);
    }

    for (std::size_t i = 0; i < indicator_Obj_Arr.size(); ++i)
        if (sf::SceneObject* dot = indicator_Obj_Arr[i].get()) dot->SetActive(static_cast<int>(i) == currentModel);

    if (Meu_AircraftDetail_Handler* detail = Meu_AircraftDetail_Handler::Instance())
        detail->SetAircraftDetailData(currentModel);
    sf::Log::Info("current model {0}", currentModel);
    SelectModel(currentModel);
}

void ModelSelection::SelectModel(int index) {
    const int count = transform().childCount();
    sf::SceneObject* shown = nullptr;
    for (int i = 0; i < count; ++i) {
        sf::SceneObject& child = transform().GetChild(i)->object();
        child.SetActive(i == index);
        if (i == index) shown = &child;
    }
    if (shown && modelName) modelName->SetText(shown->name());
}

void ModelSelection::SelectedModel() { StorageManager::selectmodelNumber(currentModel); }

sf::MeshRenderer* ModelSelection::GetAircraftMesh(int index) const {
    return index >= 0 && index < GetAircraftLength() ? aircraftsMeshArr[static_cast<std::size_t>(index)].get() : nullptr;
}

}  // namespace game

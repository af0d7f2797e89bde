/*
 * Keeps a swatch index per model in aircrftPaintClr beside the colours on the carousel's
 * materials. Choosing a swatch changes both, saving writes the list to storage as JSON, and
 * discarding rebuilds both from the recorded own colours and the stored text. The list is indexed
 * by model, in the order of the carousel's meshes.
 */
#include "game/hangar/AircraftPaintModificationManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiImage.h"
#include "game/hangar/ModelSelection.h"
#include "game/progress/StorageManager.h"

namespace game {
namespace {

sf::Material* MaterialOf(int model) {
    ModelSelection* carousel = ModelSelection::Instance();
    sf::MeshRenderer* mesh = carousel ? carousel->GetAircraftMesh(model) : nullptr;
    return mesh ? mesh->material().get() : nullptr;
}

// Without a carousel the count is 0, so the loops over the models do nothing.
int ModelCount() {
    ModelSelection* carousel = ModelSelection::Instance();
    return carousel ? carousel->GetAircraftLength() : 0;
}

}  // namespace

// The own colours must be read before the stored paint is applied, since painting overwrites them
// on the materials.
void AircraftPaintModificationManager::OnStarted() {
    aircrftPaintClr.aircraftPaintColorIndexArr.clear();
    m_OwnColors.clear();
    for (int i = 0; i < ModelCount(); ++i) {
        sf::Material* material = MaterialOf(i);
        // A model without a material still gets an entry, so that positions in the list go on
        // matching model indices.
        m_OwnColors.push_back(material ? material->color() : sf::Color{});
    }
    SetAircraftPaintFromStorage();
}

// A missing material is passed over silently, while a missing swatch is logged; either way the
// colour stays as it was.
void AircraftPaintModificationManager::Paint(int model, int swatch) {
    sf::Material* material = MaterialOf(model);
    if (!material) return;
    const sf::UiImage* image = swatch >= 0 && swatch < static_cast<int>(airCrftPaintClrArr.size())
                                   ? airCrftPaintClrArr[static_cast<std::size_t>(swatch)].get()
                                   : nullptr;
    if (!image) {
        sf::Log::Error("no paint swatch {0}", swatch);
        return;
    }
    material->SetColor(image->color());
}

void AircraftPaintModificationManager::SetAircraftPaintFromStorage() {
    aircrftPaintClr.aircraftPaintColorIndexArr.clear();
    const int models = ModelCount();
    if (StorageManager::storedAirCraftPaintColor().empty()) {
        for (int i = 0; i < models; ++i) aircrftPaintClr.aircraftPaintColorIndexArr.push_back(0);
        return;
    }
    // A stored text that does not decode has been logged by the reader: every model then
    // keeps its own paint, as with none stored.
    std::optional<AircraftsPaintColor> stored = StorageManager::ReadAircraftsPaintColor();
    aircrftPaintClr = stored ? *stored : AircraftsPaintColor::Initial(models);
    if (!stored) return;
    std::vector<int>& indices = aircrftPaintClr.aircraftPaintColorIndexArr;
    // A stored list shorter than the carousel is filled up with swatch 0: with 3 indices for 5
    // models, models 3 and 4 are painted in swatch 0.
    if (static_cast<int>(indices.size()) < models) indices.resize(static_cast<std::size_t>(models), 0);
    for (int i = 0; i < models; ++i) Paint(i, indices[static_cast<std::size_t>(i)]);
}

void AircraftPaintModificationManager::SetAircraftPaint(int index) {
    ModelSelection* carousel = ModelSelection::Instance();
    if (!carousel) return;
    const int model = carousel->GetCurrentModelIndex();
    if (model < 0) return;
    Paint(model, index);
    std::vector<int>& indices = aircrftPaintClr.aircraftPaintColorIndexArr;
    // Grows the list just far enough for this model: model 4 with 2 entries makes it 5 long, with
    // 0 in the gap.
    if (model >= static_cast<int>(indices.size())) indices.resize(static_cast<std::size_t>(model) + 1, 0);
    indices[static_cast<std::size_t>(model)] = index;
}

void AircraftPaintModificationManager::StoreAircraftPaint() {
    for (int index : aircrftPaintClr.aircraftPaintColorIndexArr) sf::Log::Info("{0}", index);
    const std::string json = aircrftPaintClr.ToJson();
    StorageManager::storedAirCraftPaintColor(json);
    sf::Log::Info("store aircraft color {0}", json);
}

void AircraftPaintModificationManager::DiscardUnsavedPaint() {
    // The own colours go back first, because the call below paints nothing when no readable paint
    // is stored, and the unsaved colours would then stay on the models.
    for (int i = 0; i < static_cast<int>(m_OwnColors.size()); ++i)
        if (sf::Material* material = MaterialOf(i)) material->SetColor(m_OwnColors[static_cast<std::size_t>(i)]);
    SetAircraftPaintFromStorage();
}

}  // namespace game

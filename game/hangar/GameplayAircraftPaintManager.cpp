/*
 * Applies the stored swatch indices to the battle's models each time the component is enabled.
 * Entry i of the stored list belongs to model i and picks a colour from airCrftPaintClrArr, so the
 * order of both arrays decides who gets which paint.
 */
#include "game/hangar/GameplayAircraftPaintManager.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/progress/StorageManager.h"

namespace game {

void GameplayAircraftPaintManager::OnEnabled() { SetAircraftPaintFromStorage(); }

void GameplayAircraftPaintManager::SetAircraftPaintFromStorage() {
    aircrftPaintClr.aircraftPaintColorIndexArr.clear();
    const int models = static_cast<int>(aircraftModel_ObjArr.size());
    if (StorageManager::storedAirCraftPaintColor().empty()) {
        aircrftPaintClr = AircraftsPaintColor::Initial(models);
        return;
    }
    std::optional<AircraftsPaintColor> stored = StorageManager::ReadAircraftsPaintColor();
    if (!stored) {
        aircrftPaintClr = AircraftsPaintColor::Initial(models);
        return;
    }
    aircrftPaintClr = *stored;
    const std::vector<int>& indices = aircrftPaintClr.aircraftPaintColorIndexArr;
    // Stops at the shorter list: with 5 models and 3 stored indices, models 3 and 4 keep their own
    // paint.
    for (int i = 0; i < models && i < static_cast<int>(indices.size()); ++i) {
        sf::MeshRenderer* mesh = aircraftModel_ObjArr[static_cast<std::size_t>(i)].get();
        if (!mesh || !mesh->material()) continue;
        const int swatch = indices[static_cast<std::size_t>(i)];
        // A bad index costs only this model its paint; the loop goes on with the next.
        if (swatch < 0 || swatch >= static_cast<int>(airCrftPaintClrArr.size())) {
            sf::Log::Error("no paint colour {0} for aircraft {1}", swatch, i);
            continue;
        }
        mesh->material()->SetColor(airCrftPaintClrArr[static_cast<std::size_t>(swatch)]);
    }
}

}  // namespace game

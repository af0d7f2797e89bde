/*
 * Moves four mounts to the local positions listed for the stored aircraft model each time it is
 * enabled.
 */
#include "game/hangar/WeaoponPositionManager.h"

#include "engine/core/Log.h"
#include "game/progress/StorageManager.h"

namespace game {
namespace {

// A model outside the list is logged and leaves this mount where it was; the other mounts are
// still placed.
void Place(const sf::Ref<sf::Transform>& mount, const std::vector<sf::Vec3>& positions, int model) {
    if (!mount) return;
    if (model < 0 || model >= static_cast<int>(positions.size())) {
        sf::Log::Error("no mount position for aircraft {0} on {1}", model, mount->object().name());
        return;
    }
    mount->SetLocalPosition(positions[static_cast<std::size_t>(model)]);
}

}  // namespace

void WeaoponPositionManager::OnEnabled() {
    const int model = StorageManager::selectmodelNumber();
    Place(Left1_Trans, left1, model);
    Place(Left3_Trans, left3, model);
    Place(right1_Trans, right1, model);
    Place(right3_Trans, right3, model);
}

}  // namespace game

#include "game/missions/DestinyPoint_Manager.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/missions/MissionManager.h"
#include "game/progress/Constants.h"

namespace game {

void DestinyPoint_Manager::OnTriggerBegin(sf::Collider& other) {
    // A unit's colliders sit on its parts; the unit itself, one up, carries the side's tag.
    const sf::SceneObject* unit = other.object().parent();
    if (!unit || !unit->CompareTag(Constants::EnemyTag)) return;
    if (MissionManager* mission = MissionManager::GetInstance()) mission->MissionGameOver();
    object().SetActive(false);
}

}  // namespace game

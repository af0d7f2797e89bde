#include "game/missions/Tank_Manager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/StateDigest.h"
#include "game/ai/AIFighterLifeSystem.h"
#include "game/core/Pool.h"
#include "game/core/EventManager.h"
#include "game/missions/WaypointManager.h"
#include "game/progress/Constants.h"

namespace game {

void Tank_Manager::OnEnabled() { EventManager::current_waypointNum.Subscribe(this, &Tank_Manager::GetWaypointNum); }

void Tank_Manager::OnDisabled() { EventManager::current_waypointNum.Unsubscribe(this, &Tank_Manager::GetWaypointNum); }

WaypointManager* Tank_Manager::Carrier() const {
    const sf::SceneObject* slot = object().parent();
    const sf::SceneObject* carrier = slot ? slot->parent() : nullptr;
    return carrier ? carrier->GetComponent<WaypointManager>() : nullptr;
}

void Tank_Manager::GetWaypointNum(int waypointNum) {
    const WaypointManager* carrier = Carrier();
    // Every carrier's end comes through the one hub: only the tank's own carrier's counts. The
    // number alone would also match a longer route's carrier that is just heading for that point.
    if (!carrier || waypointNum != carrier->currentWP || !carrier->isAnnouncingRouteEnd()) return;
    m_Released = true;
    if (auto* route = GetComponent<WaypointManager>()) route->SetEnabled(true);
    if (auto* life = GetComponent<AIFighterLifeSystem>()) life->SetEnabled(true);
    object().SetTag(std::string(Constants::EnemyTag));
    if (sf::SceneObject* head = HeadObj.get()) head->SetActive(false);
    sf::SceneObject* parent = ParentObj.get();
    transform().SetParent(parent ? &parent->transform() : nullptr);
}

void Tank_Manager::AddToDigest(sf::StateDigest& digest) const { digest.Add(m_Released); }

}  // namespace game

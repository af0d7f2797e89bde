/*
 * Keeps the list of unit and marker pairs that both maps look up while drawing. FindOrMake adds a
 * pair the first time a unit is met; Remove, RemoveInvalid and Clear end pairs, handing the
 * markers back through GiveBack.
 */
#include "game/maps/MapMarkerBook.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/core/Pool.h"
#include "game/core/PoolItem.h"

namespace game {
namespace {

void GiveBack(sf::SceneObject* marker) {
    if (!marker) return;
    // The IsInPool test keeps a marker that is already back from being recycled twice.
    if (auto* item = marker->GetComponent<PoolItem>(); item && !item->IsInPool()) item->Recycle();
}

}  // namespace

sf::SceneObject* MapMarkerBook::Find(const sf::SceneObject* unit) const {
    for (const Entry& e : m_Entries)
        if (e.unit.get() == unit) return e.marker.get();
    return nullptr;
}

sf::SceneObject* MapMarkerBook::FindOrMake(sf::SceneObject& unit, Pool& pool, sf::Transform& panel, bool& made) {
    made = false;
    if (sf::SceneObject* marker = Find(&unit)) return marker;
    sf::SceneObject* marker = pool.SpawnGameObjectPoolItem(panel.position(), sf::math::Identity);
    // Nothing is recorded when the pool gives no marker, so the next call for this unit tries
    // again.
    if (!marker) return nullptr;
    marker->transform().SetParent(&panel, false);
    m_Entries.push_back({sf::Ref<sf::SceneObject>(&unit), sf::Ref<sf::SceneObject>(marker)});
    made = true;
    return marker;
}

void MapMarkerBook::Remove(const sf::SceneObject* unit) {
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
        if (it->unit.get() != unit) continue;
        GiveBack(it->marker.get());
        m_Entries.erase(it);
        return;
    }
}

void MapMarkerBook::RemoveInvalid() {
    const auto gone = [](const Entry& e) {
        const sf::SceneObject* unit = e.unit.get();
        if (unit && unit->activeInHierarchy()) return false;
        GiveBack(e.marker.get());
        return true;
    };
    // remove_if calls gone once for each entry, so a marker is handed back once, and the remaining
    // entries keep their order.
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), gone), m_Entries.end());
}

void MapMarkerBook::Reserve(std::size_t units, sf::Transform* panel) {
    m_Entries.reserve(units);
    if (panel) panel->ReserveChildren(units);
}

void MapMarkerBook::Clear() {
    for (const Entry& e : m_Entries) GiveBack(e.marker.get());
    m_Entries.clear();
}

}  // namespace game

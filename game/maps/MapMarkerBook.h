// Which map marker belongs to which unit, for the radar and the satellite map: at most one
// marker a unit, taken from a pool and given back to it. A flat list, walked in the order the
// units were first drawn, so the markers' recycling order is the same in every run.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class Pool;

class MapMarkerBook {
public:
    struct Entry {
        sf::Ref<sf::SceneObject> unit;
        sf::Ref<sf::SceneObject> marker;
    };

    sf::SceneObject* Find(const sf::SceneObject* unit) const;
    // The unit's marker; a new one from `pool`, parked flat under `panel`, when it has none.
    // `made` tells which.
    sf::SceneObject* FindOrMake(sf::SceneObject& unit, Pool& pool, sf::Transform& panel, bool& made);
    void Remove(const sf::SceneObject* unit);
    // Markers of units that are gone or switched off go back to their pool.
    void RemoveInvalid();
    void Clear();
    // Room for `units` markers, in the book and under `panel`, made while the scene loads.
    void Reserve(std::size_t units, sf::Transform* panel);
    std::size_t size() const { return m_Entries.size(); }
    const std::vector<Entry>& entries() const { return m_Entries; }

private:
    std::vector<Entry> m_Entries;
};

}  // namespace game

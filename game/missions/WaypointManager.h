// Drives a ground vehicle along its route: it steers toward the point it approaches, rolls on
// along its own forward axis, and takes the next point once within 3 m. Past the last point it
// announces the route's end on the event hub (with its point count) and starts the route again;
// the tanks a carrier holds are released by that announcement.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
}

namespace game {

class WaypointManager : public sf::Component {
public:
    static constexpr float kArrivalDistance = 3.0f;

    // The first manager enabled; none once it is gone.
    static inline sf::Ref<WaypointManager> instance;

    std::vector<sf::Ref<sf::SceneObject>> waypointArr;  // the route's points
    int currentWP = 0;    // the point being approached
    float speed = 10;     // metres per second
    float rotSpeed = 10;  // turn rate factor (per second)

    // True only while this manager announces the end of its route, so that a listener can
    // tell its own vehicle's announcement from another's that happens to carry the same number.
    bool isAnnouncingRouteEnd() const { return m_Announcing; }

protected:
    void OnEnabled() override;
    void OnUpdate() override;
    void AddToDigest(sf::StateDigest& digest) const override;

private:
    bool m_Announcing = false;
};

}  // namespace game

// The game-wide event hub. Ground vehicles subscribe to current_waypointNum while enabled; the
// waypoint follower raises it with its waypoint count once it has passed its last waypoint.
#pragma once

#include "game/core/AtomicCallbackList.h"

namespace game {

class EventManager {
public:
    static AtomicCallbackList<int> current_waypointNum;

    // Calls every subscriber with waypointNum; nothing happens when there is none.
    static void CurrentWayPointHandler(int waypointNum);
};

}  // namespace game

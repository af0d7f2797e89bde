/*
 * Defines the one shared waypoint callback list and forwards each raise to it.
 */
#include "game/core/EventManager.h"

namespace game {

AtomicCallbackList<int> EventManager::current_waypointNum;

void EventManager::CurrentWayPointHandler(int waypointNum) { current_waypointNum.Invoke(waypointNum); }

}  // namespace game

// The ground and sea units the battle scenes populate their levels with, as templates to copy:
//   "Tank"        drives its own route once switched on; rides a carrier until released.
//   "TankCarrier" a landing ship that sails its route with tanks on deck and releases them
//                 when it reaches the route's end (they become enemies and drive off).
//   "PatrolTruck" walks its patrol points, resting a second on each.
//   "PatrolBoat"  floats on the scene's water and is pulled round its route points.
// Every unit is tagged "Tank" (the radar shows them as ground marks) and sits on the Ground
// layer; the hulls' colliders are on a child, so that what they touch finds the unit one up.
// The scene fills in the routes (WaypointManager::waypointArr, Patrol::waypoints,
// EnemyAircraftMovement::waypoints) and where released tanks go (Tank_Manager::ParentObj).
#pragma once

#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"

namespace game {
class PoolItem;
}

namespace content {

struct GroundUnitEffects {
    game::PoolItem* explosion = nullptr;  // a pooled death effect
};

// Only aircraft crashing into a unit destroy it: its wheels and hull touch terrain, scenery
// and its carrier all the time.
sf::LayerMask GroundUnitCrashLayers();

sf::SceneObject* BuildTankTemplate(sf::World& world, const GroundUnitEffects& effects);
// `tanks` (up to 3) ride on deck, children of the carrier's "deck".
sf::SceneObject* BuildTankCarrierTemplate(sf::World& world, const GroundUnitEffects& effects, int tanks = 2);
sf::SceneObject* BuildPatrolTruckTemplate(sf::World& world, const GroundUnitEffects& effects);
sf::SceneObject* BuildPatrolBoatTemplate(sf::World& world, const GroundUnitEffects& effects);

}  // namespace content

/*
 * Counts the drones still flying and, on each update, respawns those that have been down for the
 * set delay.
 */
#include "content/range/DroneField.h"

#include "content/range/TargetDrone.h"
#include "engine/core/World.h"

namespace content {

int DroneField::DronesUp() const {
    int up = 0;
    for (const auto& ref : drones)
        if (const TargetDrone* drone = ref.get(); drone && !drone->IsDown()) ++up;
    return up;
}

void DroneField::OnUpdate() {
    const float now = world().gameTime();
    for (const auto& ref : drones) {
        TargetDrone* drone = ref.get();
        // With a delay of 4, a drone downed at 10 s returns on the first update at or after 14 s.
        if (drone && drone->IsDown() && now - drone->downSince() >= respawnDelay) drone->Respawn();
    }
}

}  // namespace content

#include "content/flighttest/FlightTestScene.h"

#include "content/player/PlayerAircraft.h"
#include "content/world/Environment.h"
#include "engine/render/Renderer.h"
#include "game/progress/StorageManager.h"

namespace content::flighttest {

void BuildFlightTestScene(sf::World& world) {
    ApplyDaySky(world.System<sf::Renderer>().settings(), 3000, 11500);
    AddSun(world);

    TerrainSpec spec;
    spec.size = 20000;
    spec.samples = 513;
    spec.seed = 11;
    spec.height = 1100;
    spec.featureSize = 4000;
    const Terrain terrain = AddMountainTerrain(world, spec);

    PlayerAircraftSpec aircraft;
    aircraft.position = {spec.size * 0.5f, terrain.field->maxHeight() + 350, spec.size * 0.3f};
    aircraft.modelNumber = game::StorageManager::selectmodelNumber();
    BuildPlayerAircraft(world, aircraft);
}

}  // namespace content::flighttest

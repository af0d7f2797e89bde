#include "content/flighttest/FlightTestScene.h"

#include "content/player/MapsHud.h"
#include "content/player/PlayerAircraft.h"
#include "content/world/Environment.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/core/PoolManager.h"
#include "game/fighter/FighterDetectValidBattleArea.h"
#include "game/progress/StorageManager.h"

namespace content::flighttest {

void BuildFlightTestScene(sf::World& world) {
    world.CreateObject("PoolManager")->AddComponent<game::PoolManager>();  // the maps' markers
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
    BattleAreaSpec areaSpec;
    areaSpec.centre = {spec.size * 0.5f, 0, spec.size * 0.5f};
    areaSpec.width = areaSpec.length = spec.size - 2000;
    game::EnvironmentAreaSettings* area = AddBattleArea(world, areaSpec);
    PlayerMaps maps;
    aircraft.arm = [&](sf::World& w, PlayerAircraft& a) { maps = AddPlayerMaps(w, a, *area); };
    BuildPlayerAircraft(world, aircraft);
    // Out of the area too long, the flight is over.
    maps.boundary->stayTimeOutEvent.Subscribe([&world] {
        sf::Log::Info("Out of the battle area too long: the flight is over");
        world.RequestQuit(0);
    });
}

}  // namespace content::flighttest

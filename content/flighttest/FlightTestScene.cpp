/*
 * Assembles a free flight: sky and sun, mountains, a battle area over them, then the player's
 * aircraft with its maps. The area has to exist before the aircraft, because the arm hook hands it
 * to the maps.
 */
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

    const TerrainSpec spec = FlightMountainsSpec();
    const Terrain terrain = AddFlightMountains(world);

    PlayerAircraftSpec aircraft;
    // Starts 350 above the highest ground, so no peak can enclose the aircraft, midway across x
    // and 30% along z.
    aircraft.position = {spec.size * 0.5f, terrain.field->maxHeight() + 350, spec.size * 0.3f};
    aircraft.modelNumber = game::StorageManager::selectmodelNumber();
    game::EnvironmentAreaSettings* area = AddBattleArea(world, AreaOverTerrain(spec.size));
    PlayerMaps maps;
    // `maps` is captured by reference and its boundary is read right after BuildPlayerAircraft, so
    // the hook must run inside that call.
    aircraft.arm = [&](sf::World& w, PlayerAircraft& a) { maps = AddPlayerMaps(w, a, *area); };
    BuildPlayerAircraft(world, aircraft);
    // Out of the area too long, the flight is over.
    maps.boundary->stayTimeOutEvent.Subscribe([&world] {
        sf::Log::Info("Out of the battle area too long: the flight is over");
        world.RequestQuit(0);
    });
}

}  // namespace content::flighttest

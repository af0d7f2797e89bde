#include "content/range/RangeScene.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/art/AircraftModels.h"
#include "content/effects/EffectTemplates.h"
#include "content/player/MapsHud.h"
#include "content/player/PlayerAircraft.h"
#include "content/range/DroneField.h"
#include "content/range/RangePlayer.h"
#include "content/range/RangeRespawn.h"
#include "content/range/TargetDrone.h"
#include "content/world/Environment.h"
#include "content/world/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "game/core/PoolManager.h"
#include "game/fighter/FighterDetectValidBattleArea.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/progress/Constants.h"
#include "game/progress/StorageManager.h"

namespace content::range {
namespace {

using sf::Vec3;

const sf::Color kDronePaint{0.86f, 0.42f, 0.12f, 1};  // range orange, seen far off against rock and sky

struct Orbit {
    float ahead;     // metres ahead of the player's start to the orbit's centre
    float side;      // metres to the right
    float radius;
    float above;     // metres above the player's start
    float angle;     // where round its orbit the drone starts
    bool clockwise;
};

// Close and wide orbits, above and below the start height, both ways round: easy targets for
// the gun and crossing ones for lead guidance.
constexpr Orbit kOrbits[] = {
    {1500, 0, 400, 0, 270, true},      {3000, -900, 700, 120, 0, false}, {3200, 900, 650, -80, 180, true},
    {4200, 0, 900, 200, 90, false},    {5200, -1500, 800, 60, 300, true}, {5400, 1500, 800, -40, 60, false},
};


// The lowest safe height for an orbit: this far over the highest ground under it.
float OrbitFloor(const Terrain& terrain, const Vec3& centre, float radius) {
    float top = 0;
    for (int i = 0; i < 32; ++i) {
        const float a = static_cast<float>(i) / 32 * 2 * sf::math::Pi;
        top = std::max(top, terrain.HeightAt(centre.x + std::sin(a) * radius, centre.z + std::cos(a) * radius));
    }
    return top + 150;
}

TargetDrone* BuildDrone(sf::World& world, const Terrain& terrain, const Vec3& start, const Orbit& orbit, int index) {
    sf::SceneObject* root = world.CreateObject(fmt::format("TargetDrone{0}", index));
    root->SetActive(false);
    root->SetTag(std::string(game::Constants::EnemyTag));
    BuildAIFighterModel(world, root, kDronePaint);
    root->SetLayerRecursively(layers::Enemy);

    auto* body = root->AddComponent<sf::RigidBody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    root->AddComponent<sf::BoxCollider>()->SetSize({11, 3, 15});

    auto* drone = root->AddComponent<TargetDrone>();
    Vec3 centre = start + Vec3(orbit.side, 0, orbit.ahead);
    centre.y = std::max(start.y + orbit.above, OrbitFloor(terrain, centre, orbit.radius));
    drone->orbitCentre = centre;
    drone->orbitRadius = orbit.radius;
    drone->startAngle = orbit.angle;
    drone->clockwise = orbit.clockwise;
    root->transform().SetPositionAndRotation(drone->OrbitPoint(orbit.angle), drone->OrbitRotation(orbit.angle));
    root->SetActive(true);
    return drone;
}

}  // namespace

void BuildRangeScene(sf::World& world) {
    // The pools every weapon, effect and marker is taken from.
    world.CreateObject("PoolManager")->AddComponent<game::PoolManager>();
    ApplyDaySky(world.System<sf::Renderer>().settings(), 3000, 11500);
    AddSun(world);

    const TerrainSpec spec = FlightMountainsSpec();
    const Terrain terrain = AddFlightMountains(world);

    // The battle area: the terrain less a margin, so the boundary turns the player round
    // before the ground's edge.
    game::EnvironmentAreaSettings* area = AddBattleArea(world, AreaOverTerrain(spec.size));

    PlayerAircraftSpec aircraft;
    aircraft.position = {spec.size * 0.5f, terrain.field->maxHeight() + 350, spec.size * 0.3f};
    aircraft.modelNumber = game::StorageManager::selectmodelNumber();
    const RangePlayer player = BuildRangePlayer(world, aircraft, *area, "RangeRespawn");
    const EffectTemplates& effects = player.effects;
    // A crash is never the end here: the wreck burns a moment and a new aircraft arrives.
    player.life.life->deathEvent.Subscribe(player.respawn, &RangeRespawn::CrashAndComeBack);

    sf::SceneObject* fieldObject = world.CreateObject("DroneField");
    auto* field = fieldObject->AddComponent<DroneField>();
    int index = 0;
    for (const Orbit& orbit : kOrbits) {
        TargetDrone* drone = BuildDrone(world, terrain, aircraft.position, orbit, index++);
        drone->dieEffect = effects.explosion.get();
        field->drones.emplace_back(drone);
    }
}

}  // namespace content::range

#include "content/units/GroundUnitTemplates.h"

#include <algorithm>

#include "content/art/AircraftKit.h"
#include "content/art/GroundUnitModels.h"
#include "content/art/MeshPrimitives.h"
#include "content/art/ModelBuilder.h"
#include "content/art/RingMesh.h"
#include "content/world/Layers.h"
#include "engine/physics/Buoyancy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/AIFighterLifeSystem.h"
#include "game/core/Pool.h"
#include "game/core/PoolItem.h"
#include "game/missions/EnemyAircraftMovement.h"
#include "game/missions/Patrol.h"
#include "game/missions/Tank_Manager.h"
#include "game/missions/WaypointManager.h"

namespace content {
namespace {

constexpr const char* kUnitTag = "Tank";

void AddHull(sf::World& world, sf::SceneObject* unit, const sf::Vec3& size, const sf::Vec3& centre) {
    sf::SceneObject* hull = world.CreateObject("hull", unit);
    auto* box = hull->AddComponent<sf::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
}

// Moved by its own logic through its transform; the body only makes it felt and seen by
// the physics (contacts, triggers, rounds' sweeps).
void AddCarriedBody(sf::SceneObject* unit) {
    auto* body = unit->AddComponent<sf::RigidBody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
}

game::AIFighterLifeSystem* AddLife(sf::SceneObject* unit, int lifeMax, const GroundUnitEffects& effects) {
    auto* life = unit->AddComponent<game::AIFighterLifeSystem>();
    life->lifeMax = lifeMax;
    life->collideLossLayerMask = GroundUnitCrashLayers();
    life->unitDieEffect = effects.explosion;
    return life;
}

// A tank's parts and components on `tank`: route and life stay off until the scene or its
// carrier switches them on.
void FillTank(sf::World& world, sf::SceneObject* tank, const GroundUnitEffects& effects) {
    tank->SetTag(kUnitTag);
    BuildTankModel(world, tank);
    AddHull(world, tank, {3.8f, 2.4f, 6.6f}, {0, 1.2f, -0.1f});
    // The chains that hold it on a carrier's deck, fore and aft: gone once it drives off.
    ModelBuilder chains(world, "lashings", tank, kDark);
    for (float z : {-2.6f, 2.4f}) {
        chains.AddStatic("body", Transformed(BuildBox({3.9f, 0.12f, 0.25f}), sf::math::TRS({0, 0.9f, z}, sf::math::Identity, sf::Vec3(1))));
    }
    sf::SceneObject* lashings = chains.Finish();
    AddCarriedBody(tank);
    auto* route = tank->AddComponent<game::WaypointManager>();
    route->speed = 8;
    route->rotSpeed = 2;
    route->SetEnabled(false);
    AddLife(tank, 100, effects)->SetEnabled(false);
    auto* manager = tank->AddComponent<game::Tank_Manager>();
    manager->HeadObj = lashings;
    tank->SetLayerRecursively(layers::Ground);
}

}  // namespace

sf::LayerMask GroundUnitCrashLayers() {
    return sf::layers::Bit(layers::Player) | sf::layers::Bit(layers::Enemy) | sf::layers::Bit(layers::Ally);
}

sf::SceneObject* BuildTankTemplate(sf::World& world, const GroundUnitEffects& effects) {
    sf::SceneObject* tank = world.CreateTemplate("Tank");
    FillTank(world, tank, effects);
    return tank;
}

sf::SceneObject* BuildTankCarrierTemplate(sf::World& world, const GroundUnitEffects& effects, int tanks) {
    sf::SceneObject* carrier = world.CreateTemplate("TankCarrier");
    carrier->SetTag(kUnitTag);
    BuildShipModel(world, carrier);
    AddHull(world, carrier, {10, 5.4f, 62}, {0, 1.8f, 1});
    AddCarriedBody(carrier);
    auto* route = carrier->AddComponent<game::WaypointManager>();
    route->speed = 10;
    route->rotSpeed = 0.5f;  // a ship swings round slowly
    // Tanks ride as children of the deck: a tank looks for its carrier as its grandparent.
    sf::SceneObject* deck = world.CreateObject("deck", carrier);
    const sf::Vec3 spots[] = {{0, 4.45f, -21}, {0, 4.5f, -28}, {0, 4.6f, 5}};
    for (int i = 0; i < std::clamp(tanks, 0, 3); ++i) {
        sf::SceneObject* tank = world.CreateObject("Tank", deck);
        tank->transform().SetLocalPosition(spots[i]);
        FillTank(world, tank, effects);
    }
    carrier->SetLayerRecursively(layers::Ground);
    return carrier;
}

sf::SceneObject* BuildPatrolTruckTemplate(sf::World& world, const GroundUnitEffects& effects) {
    sf::SceneObject* truck = world.CreateTemplate("PatrolTruck");
    truck->SetTag(kUnitTag);
    BuildTruckModel(world, truck);
    AddHull(world, truck, {2.4f, 2.9f, 7.0f}, {0, 1.45f, 0.2f});
    AddCarriedBody(truck);
    auto* patrol = truck->AddComponent<game::Patrol>();
    patrol->_speed = 6;
    AddLife(truck, 60, effects);
    truck->SetLayerRecursively(layers::Ground);
    return truck;
}

sf::SceneObject* BuildPatrolBoatTemplate(sf::World& world, const GroundUnitEffects& effects) {
    constexpr float kScale = 0.3f;  // the ship's hull as a 19 m patrol boat
    constexpr float kMass = 8000;
    sf::SceneObject* boat = world.CreateTemplate("PatrolBoat");
    boat->SetTag(kUnitTag);
    sf::SceneObject* model = BuildShipModel(world, boat);
    model->transform().SetLocalScale(sf::Vec3(kScale));
    AddHull(world, boat, {3.0f, 1.6f, 18.0f}, {0, 0.5f, 0.3f});
    auto* body = boat->AddComponent<sf::RigidBody>();
    body->SetMass(kMass);
    body->SetDrag(0.1f);
    body->SetAngularDrag(0.5f);
    auto* floats = boat->AddComponent<sf::Buoyancy>();
    // The waterline's corners and middle: the boat sits with its keel 0.6 m under.
    floats->samplePoints = {{-1.3f, -0.1f, -7}, {1.3f, -0.1f, -7}, {-1.3f, -0.1f, 7},
                            {1.3f, -0.1f, 7},   {-1.4f, -0.1f, 0}, {1.4f, -0.1f, 0}};
    auto* engine = boat->AddComponent<game::EnemyAircraftMovement>();
    engine->speed = kMass * 1.5f;  // newtons: about 6 m/s through the water's drag
    engine->rotationSpeed = 0.6f;
    engine->waypointRadius = 10;
    AddLife(boat, 150, effects);
    boat->SetLayerRecursively(layers::Ground);
    return boat;
}

}  // namespace content

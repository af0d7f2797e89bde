/*
 * Fills a level's group with the units, timer and depot that its plan asks for.
 * BuildDesertLevelGroup makes the group switched off, then a Builder adds one kind of content
 * after another under it and records the results in the shared DesertLevelGroup. Units are copied
 * from the kit's templates and given waypoints that are objects in the same group, and those that
 * count as kills are added to the enemies. In a story level the spawner, the timer's display and
 * the clock are also switched off and listed in heldForPlay, to come on when play begins.
 */
#include "content/desert/DesertLevelContent.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "content/art/MeshPrimitives.h"
#include "content/desert/MissionClock.h"
#include "content/world/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Buoyancy.h"
#include "engine/physics/WaterSurface.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/ai/AIFighterLifeSystem.h"
#include "game/ai/AIFighterSpawner.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/missions/CountDown.h"
#include "game/missions/MissionManager.h"
#include "game/missions/DestinyPoint_Manager.h"
#include "game/missions/EnemyAircraftMovement.h"
#include "game/missions/Patrol.h"
#include "game/missions/Tank_Manager.h"
#include "game/missions/WaypointManager.h"

namespace content::desert {
namespace {

using sf::Vec3;

constexpr float kShipsOffshore = 520;   // where a landing ship's run to the beach starts
constexpr float kShipsBeached = 140;    // where it stops, just off the sand
constexpr float kShipSpacing = 260;     // between landing ships along the shore
constexpr float kTruckBeat = 160;       // side of a truck's patrol square
constexpr float kDepotSize = 140;       // of the depot's trigger, across
constexpr float kSpawnDisc = 350;
constexpr float kRoadStep = 25;         // between the points a tank drives through

// The shoreline's x, which the layout is measured from: the sea lies towards smaller x, the sand
// towards larger. With a landing spot at x 1000 the coast is 960, ships sail from 440 to 820, and
// the beach trucks start at 1160.
float CoastX(const DesertWorld& d) { return d.spots.beachLanding.x - 40; }

Vec3 OnSurface(const DesertWorld& d, float x, float z) { return {x, d.SurfaceHeight(x, z), z}; }

// A road as a tank drives it: points on the surface a short step apart. A tank goes straight
// from point to point, and a straight line between points kilometres apart runs through the
// dunes' crests, where it would drive buried in the sand, out of reach of every weapon.
std::vector<Vec3> OnTheSand(const DesertWorld& d, const std::vector<Vec3>& corners) {
    std::vector<Vec3> road;
    if (corners.empty()) return road;
    road.push_back(corners.front());
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Vec3 a = corners[i - 1], b = corners[i];
        // Length is measured on the flat and rounded up to whole steps, so none is longer than 25:
        // a stretch of 60 gives 3 steps of 20. The floor of 1 covers two equal corners, where
        // nothing is added between them and the corner is simply repeated.
        const float flat = glm::length(sf::Vec2(b.x - a.x, b.z - a.z));
        const int steps = std::max(1, static_cast<int>(std::ceil(flat / kRoadStep)));
        for (int k = 1; k < steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            road.push_back(OnSurface(d, a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t));
        }
        road.push_back(b);
    }
    return road;
}

sf::SceneObject* Point(sf::World& world, sf::SceneObject& parent, const char* name, const Vec3& at) {
    sf::SceneObject* p = world.CreateObject(name, &parent);
    p->transform().SetPosition(at);
    return p;
}

// Level heading only, so a unit doesn't pitch towards a higher or lower goal. Points directly
// above each other leave no direction to normalise, hence the identity.
sf::Quat Facing(const Vec3& from, const Vec3& to) {
    Vec3 d = to - from;
    d.y = 0;
    return glm::length(d) > 1e-3f ? sf::math::LookRotation(glm::normalize(d)) : sf::math::Identity;
}

// Ground units explode where they die, as the fighters' die state makes them.
void ExplodeOnDeath(sf::SceneObject& unit) {
    // Inactive children are included because units are set up while the level is off. A ship's
    // tanks are reached through the ship.
    for (auto* life : unit.GetComponentsInChildren<game::AIFighterLifeSystem>(true)) {
        life->deathEvent.Subscribe(life, &game::AIFighterLifeSystem::PlayUnitDieEffect);
    }
}

struct Builder {
    sf::World& world;
    const DesertLevelKit& kit;
    const DesertWorld& d;
    DesertLevelGroup& out;
    int level;

    // Copies a template into the level and hooks up its explosion. The copy is itself active but
    // waits for the group to come on. It goes into units but not into enemies, which the callers
    // count, since a ship is no kill while the tanks on it are.
    sf::SceneObject* Place(sf::SceneObject& templ, const Vec3& at, const sf::Quat& facing) {
        sf::SceneObject* unit = world.Instantiate(templ, at, facing, &out.group->transform());
        unit->SetActive(true);
        ExplodeOnDeath(*unit);
        out.units.push_back(unit);
        return unit;
    }

    // The tanks drive from the beach along the ground route (to the depot when there is one).
    void Carriers(int count, int tanks, bool toDepot) {
        if (count == 0) return;
        sf::SceneObject* templ = kit.carriers[static_cast<std::size_t>(std::clamp(tanks, 0, 3))];
        const float beachZ = d.spots.beachLanding.z;
        std::vector<Vec3> road = d.spots.groundRoute;
        // Cut to three corners before OnTheSand adds points between them, as the third corner is
        // where DepotPlace puts the depot. Cutting afterwards would end the road at most 50 from
        // its start.
        if (toDepot) road.resize(std::min<std::size_t>(road.size(), 3));
        road = OnTheSand(d, road);
        // Every tank's route is longer than any ship's, so the number a tank calls out at its
        // route's end is never the point a ship is sailing for.
        while (road.size() < 4) road.push_back(road.back());
        sf::SceneObject* roadObject = world.CreateObject("TankRoad", out.group);
        std::vector<sf::SceneObject*> roadPoints;
        for (const Vec3& p : road) roadPoints.push_back(Point(world, *roadObject, "RoadPoint", p));

        for (int i = 0; i < count; ++i) {
            // Ships are centred on the landing spot: a single one keeps its z, two take offsets of
            // -130 and +130.
            const float z = beachZ + (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * kShipSpacing;
            const Vec3 start{CoastX(d) - kShipsOffshore - 300, d.seaLevel, z};
            sf::SceneObject* route = world.CreateObject(fmt::format("ShipRoute{0}", i + 1), out.group);
            sf::SceneObject* a = Point(world, *route, "ShipPoint", {CoastX(d) - kShipsOffshore, d.seaLevel, z});
            sf::SceneObject* b = Point(world, *route, "ShipPoint", {CoastX(d) - kShipsBeached, d.seaLevel, z});
            sf::SceneObject* ship = Place(*templ, start, Facing(start, b->transform().position()));
            ship->GetComponent<game::WaypointManager>()->waypointArr = {a, b};
            // The tanks come with the ship's template, so the kills follow what the template
            // carries, not the tanks argument. They all share the same road points. Place has
            // recorded only the ship, so each tank is added to units here.
            for (auto* tank : ship->GetComponentsInChildren<game::Tank_Manager>(true)) {
                tank->ParentObj = out.group;
                auto* drive = tank->GetComponent<game::WaypointManager>();
                for (sf::SceneObject* p : roadPoints) drive->waypointArr.emplace_back(p);
                out.units.push_back(&tank->object());
                ++out.enemies;
            }
        }
    }

    // Even-numbered trucks guard the runway and odd ones the beach, each moved along by its place
    // in its half: trucks 0 and 2 start at 500 and 1200 in the runway's own z, trucks 1 and 3 at
    // 350 and 700 beyond the landing spot. The beats are 400 and 160 long, so neighbours don't
    // overlap.
    void Trucks(int count) {
        const RunwayPose& r = d.runway;
        for (int i = 0; i < count; ++i) {
            std::vector<Vec3> beat;
            if (i % 2 == 0) {
                // Up and down the runway's east shoulder, a stretch apart for each truck.
                const float along = 500 + 700 * static_cast<float>(i / 2);
                for (auto [x, z] : {std::pair{70.0f, along}, {70.0f, along + 400}, {110.0f, along + 400}, {110.0f, along}}) {
                    const Vec3 p = r.World(x, z);
                    beat.push_back(OnSurface(d, p.x, p.z));
                }
            } else {
                // Along the sand behind the beach where the ships land.
                const float x = CoastX(d) + 200;
                const float z = d.spots.beachLanding.z + 350 * static_cast<float>(i / 2 + 1);
                for (auto [dx, dz] : {std::pair{0.0f, 0.0f}, {0.0f, kTruckBeat}, {kTruckBeat, kTruckBeat}, {kTruckBeat, 0.0f}}) {
                    beat.push_back(OnSurface(d, x + dx, z + dz));
                }
            }
            sf::SceneObject* route = world.CreateObject(fmt::format("TruckBeat{0}", i + 1), out.group);
            std::vector<sf::Ref<sf::SceneObject>> points;
            for (const Vec3& p : beat) points.emplace_back(Point(world, *route, "BeatPoint", p));
            sf::SceneObject* truck = Place(*kit.truck, beat[0], Facing(beat[0], beat[1]));
            truck->GetComponent<game::Patrol>()->waypoints = points;
            ++out.enemies;
        }
    }

    void Boats(int count) {
        const std::vector<Vec3>& lane = d.spots.seaLane;
        if (lane.size() < 3) return;
        auto* water = kit.sea ? kit.sea->GetComponent<sf::WaterSurface>() : nullptr;
        for (int i = 0; i < count; ++i) {
            // Each boat beats back and forth over its own stretch of the lane.
            const std::size_t first = std::min(lane.size() - 3, static_cast<std::size_t>(i) * 2 + lane.size() / 3);
            sf::SceneObject* route = world.CreateObject(fmt::format("BoatLane{0}", i + 1), out.group);
            std::vector<sf::Ref<sf::SceneObject>> points;
            // With 12 lane points the boats start at 4, 6 and 8, each covering three points and
            // sharing an end with the next. A fourth is held to 9 by the limit, so its stretch
            // overlaps. Listing the middle point twice brings a looping route back the way it
            // came.
            for (std::size_t k : {first, first + 1, first + 2, first + 1}) {
                points.emplace_back(Point(world, *route, "LanePoint", lane[k]));
            }
            const Vec3 start = lane[first];
            sf::SceneObject* boat = Place(*kit.boat, start, Facing(start, lane[first + 1]));
            boat->GetComponent<game::EnemyAircraftMovement>()->waypoints = points;
            if (water) boat->GetComponent<sf::Buoyancy>()->water = water;
            ++out.enemies;
        }
    }

    void Spawners(const std::vector<FighterRound>& rounds, bool story) {
        if (rounds.empty() || kit.fighters.empty()) return;
        const Vec3 arrival = d.spots.seaArrival;
        sf::SceneObject* object = world.CreateObject("EnemySpawner", out.group);
        object->transform().SetPositionAndRotation(arrival, Facing(arrival, d.runway.centre));
        auto* spawner = object->AddComponent<game::AIFighterSpawner>();
        spawner->faction = game::AIFighterSpawner::AIFaction::Enemy;
        spawner->patrolMode = game::AIPatrolMode::InValidBattleArea;
        spawner->environmentAreaSettings = kit.area;
        spawner->spawnPosRandomRadius = kSpawnDisc;
        // Starting from the level number varies the aircraft between levels, and each round moves
        // on by one: with three templates, level 10 uses indices 1 and 2 for its two rounds.
        int type = level;
        for (const FighterRound& r : rounds) {
            game::AIFighterSpawner::SpawnAIFighterRound round;
            round.aiFighterPrefab = kit.fighters[static_cast<std::size_t>(type++) % kit.fighters.size()];
            round.aiDifficultyMode = r.difficulty;
            round.spawnNum = r.fighters;
            round.spawnInterval = r.interval;
            spawner->spawnAIFighterRoundArray.push_back(round);
            // Counted now, before a fighter has appeared, so the total covers rounds still to
            // come.
            out.enemies += r.fighters;
        }
        out.spawners.push_back(spawner);
        if (story) {
            object->SetActive(false);
            out.heldForPlay.push_back(object);
        }
    }

    // Zero seconds means no limit: timer and clock then stay null in out, so users of the group
    // have to check them.
    void Timer(float seconds, bool story) {
        if (seconds <= 0) return;
        sf::UiCanvas* canvas = sf::ui::CreateCanvas(world, "TimerCanvas");
        canvas->SetScaleMode(sf::UiScaleMode::ScaleWithScreenSize);
        canvas->SetReferenceResolution({1280, 720});
        canvas->SetMatchWidthOrHeight(1);
        canvas->transform().SetParent(&out.group->transform(), false);
        if (story) {
            // Shown with the rest of the level's play once the intro hands over.
            canvas->object().SetActive(false);
            out.heldForPlay.push_back(&canvas->object());
        }
        sf::UiText* text = sf::ui::CreateText(canvas->object(), "CountdownText", "", 30, {1, 0.9f, 0.5f, 1});
        text->uiRect()->SetAnchors({0.5f, 1}, {0.5f, 1});
        text->uiRect()->SetPivot({0.5f, 1});
        text->uiRect()->SetSizeDelta({360, 44});
        text->uiRect()->SetAnchoredPosition({0, -70});
        text->SetAlignment(sf::UiHAlign::Center, sf::UiVAlign::Middle);

        sf::SceneObject* timerObject = world.CreateObject("CountDown", out.group);
        out.timer = timerObject->AddComponent<game::CountDown>();
        out.timer->CurrentTime = seconds;
        out.timer->countdonwText = text;

        sf::SceneObject* clockObject = world.CreateObject("MissionClock", out.group);
        // Kept off while its fields are filled in. In a story level it stays off until the intro
        // hands over and then has no mission start to wait for; otherwise it is left on under the
        // group and does wait.
        clockObject->SetActive(false);
        out.clock = clockObject->AddComponent<MissionClock>();
        out.clock->timer = out.timer;
        out.clock->mission = kit.mission;
        out.clock->aircraft = kit.playerLife;
        out.clock->waitForMissionStart = !story;
        if (story) {
            out.heldForPlay.push_back(clockObject);
        } else {
            clockObject->SetActive(true);
        }
    }

    void Depot() {
        sf::SceneObject* depot = world.CreateObject("Depot", out.group);
        depot->transform().SetPosition(DepotPlace(d));
        depot->SetLayer(layers::Ground);
        auto material = sf::Material::Create("Lit", "Depot");
        material->SetColor("_Color", {0.55f, 0.5f, 0.38f, 1});
        // Three low sheds: what the tanks are coming for, and what the player sees to defend.
        for (int i = 0; i < 3; ++i) {
            sf::SceneObject* shed = world.CreateObject("Shed", depot);
            shed->transform().SetLocalPosition({static_cast<float>(i - 1) * 28, 4, 0});
            shed->AddComponent<sf::MeshRenderer>(std::make_shared<sf::Mesh>(BuildBox({20, 8, 34}), "shed"), material);
        }
        // The trigger covers the whole row of sheds, 76 across, and surrounds the end of the
        // tanks' road.
        auto* volume = depot->AddComponent<sf::BoxCollider>();
        volume->SetSize({kDepotSize, 40, kDepotSize});
        volume->SetTrigger(true);
        out.depot = depot->AddComponent<game::DestinyPoint_Manager>();
    }
};

}  // namespace

// Must agree with the cut in Carriers: the third corner is both the depot and the tanks' last
// stop. A shorter route gives its last point, so the route must have at least one.
sf::Vec3 DepotPlace(const DesertWorld& desert) {
    const std::vector<Vec3>& road = desert.spots.groundRoute;
    const Vec3 p = road.size() > 2 ? road[2] : road.back();
    return OnSurface(desert, p.x, p.z);
}

// The first match wins, so the order of the tests matters in mixed levels: boats with a fighter
// escort give the boats, and landing ships bound for the depot give the depot rather than the
// beach.
sf::Vec3 LevelFocus(const DesertWorld& desert, const DesertLevelPlan& plan) {
    if (plan.defendRunway) return DepotPlace(desert);
    if (plan.carriers > 0 || plan.trucks > 0) return desert.spots.beachLanding;
    const std::vector<Vec3>& lane = desert.spots.seaLane;
    // The far end of the first boat's stretch, index 6 of 12, which is also where the second boat
    // starts. The min keeps the index inside a short lane.
    if (plan.boats > 0 && !lane.empty()) return lane[std::min(lane.size() - 1, lane.size() / 3 + 2)];
    return desert.spots.seaArrival;
}

DesertLevelGroup BuildDesertLevelGroup(sf::World& world, const DesertLevelKit& kit, int level,
                                       const DesertLevelPlan& plan, bool story) {
    DesertLevelGroup out;
    out.group = world.CreateObject(fmt::format("LevelGroup{0}", level));
    // Switched off before anything is added, so nothing in the level starts running while it is
    // being built.
    out.group->SetActive(false);
    const DesertWorld& d = *kit.desert;
    Builder b{world, kit, d, out, level};
    b.Carriers(plan.carriers, plan.tanksPerCarrier, plan.defendRunway);
    b.Trucks(plan.trucks);
    b.Boats(plan.boats);
    b.Spawners(plan.rounds, story);
    b.Timer(plan.timer, story);
    if (plan.defendRunway) b.Depot();

    out.focus = LevelFocus(d, plan);
    return out;
}

}  // namespace content::desert

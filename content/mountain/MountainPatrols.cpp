/*
 * Lays out a level's patrols, one route and one spawner per plan. The ground under the circle is
 * measured first, because its highest point sets the one altitude shared by all the waypoints. The
 * spawner is then put on the first waypoint and given the route and its rounds. Its object stays
 * off until all that is in place.
 */
#include "content/mountain/MountainPatrols.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/ai/AIFighterSpawner.h"
#include "game/ai/Route.h"

namespace content::mountain {
namespace {

using sf::Vec3;

constexpr int kWaypoints = 8;
constexpr int kGroundSamples = 64;
constexpr float kSpawnDisc = 150;
constexpr float kSpawnInterval = 2;

}  // namespace

std::vector<Patrol> BuildPatrols(sf::World& world, const Terrain& terrain, const MountainLevel& level,
                                 const FighterTemplates& templates, sf::SceneObject* parent, bool switchedOn) {
    std::vector<Patrol> out;
    int index = 0;
    for (const SpawnerPlan& plan : level.spawners) {
        ++index;
        const sf::Vec2 centre = kLevelAnchor + plan.centre;
        // A point on the loop by its share of a full turn: 0 is due north of the centre and 0.25
        // due east, so the loop runs clockwise seen from above.
        auto around = [&](float share) {
            const float a = 2 * sf::math::Pi * share;
            return sf::Vec2(centre.x + plan.radius * std::sin(a), centre.y + plan.radius * std::cos(a));
        };
        // Starting from 0 means ground below zero never pulls the loop down.
        float highest = 0;
        // Sampled more finely than the 8 waypoints, so that a peak between two of them still
        // counts. At a radius of 1500 the samples lie about 147 m apart.
        for (int s = 0; s < kGroundSamples; ++s) {
            const sf::Vec2 p = around(static_cast<float>(s) / kGroundSamples);
            highest = std::max(highest, terrain.HeightAt(p.x, p.y));
        }
        const float altitude = highest + kPatrolClearance;
        std::vector<Vec3> points;
        for (int w = 0; w < kWaypoints; ++w) {
            const sf::Vec2 p = around(static_cast<float>(w) / kWaypoints);
            points.emplace_back(p.x, altitude, p.y);
        }

        Patrol patrol;
        patrol.route = game::Route::Build(world, fmt::format("Level{0}Route{1}", level.number, index), points, true, parent);
        sf::SceneObject* object = world.CreateObject(fmt::format("Level{0}Spawner{1}", level.number, index), parent);
        // Off while the spawner is filled in, so that it doesn't start without its route and
        // rounds.
        object->SetActive(false);
        // On the loop's first point, facing along it.
        object->transform().SetPositionAndRotation(points[0], sf::math::LookRotation(sf::math::Normalized(points[1] - points[0])));
        auto* spawner = object->AddComponent<game::AIFighterSpawner>();
        spawner->faction = game::AIFighterSpawner::AIFaction::Enemy;
        spawner->patrolMode = game::AIPatrolMode::FollowTheRoute;
        spawner->route = patrol.route;
        spawner->spawnPosRandomRadius = kSpawnDisc;
        for (const FighterRound& r : plan.rounds) {
            game::AIFighterSpawner::SpawnAIFighterRound round;
            // The template for this type must already be built; its slot is handed on as it is.
            round.aiFighterPrefab = templates[static_cast<std::size_t>(plan.fighterType)];
            round.aiDifficultyMode = r.difficulty;
            round.spawnNum = r.fighters;
            round.spawnInterval = kSpawnInterval;
            spawner->spawnAIFighterRoundArray.push_back(round);
        }
        // Switched on under a parent that is itself off, the spawner still waits for the parent.
        // Without such a parent, spawner and route are switched off one by one.
        object->SetActive(switchedOn);
        if (!switchedOn) patrol.route->object().SetActive(false);
        patrol.spawner = spawner;
        out.push_back(patrol);
    }
    return out;
}

}  // namespace content::mountain

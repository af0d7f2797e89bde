/*
 * Builds the ground and sea unit templates, places copies in a small headless world and lets them
 * run their own logic for seconds of game time. The first test checks how the units are put
 * together: tags, layers, hulls and collision masks. The others give a unit its route after it is
 * placed, step the world, and judge it by position, events and life. `Battlefield` supplies what
 * the units need around them, namely a pool manager, an explosion effect and a mission whose
 * failures are counted, and it has to exist before a template is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/units/GroundUnitTemplates.h"
#include "content/world/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Buoyancy.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WaterSurface.h"
#include "game/ai/AIFighterLifeSystem.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolManager.h"
#include "game/missions/DestinyPoint_Manager.h"
#include "game/missions/EnemyAircraftMovement.h"
#include "game/missions/MissionManager.h"
#include "game/missions/Patrol.h"
#include "game/missions/Tank_Manager.h"
#include "game/missions/WaypointManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content {
namespace {

using sf::SceneObject;
using sf::Vec3;

// Shared by the world and the rest timing below. The frame loops write a second as 50 frames, so
// those counts must change along with this value.
constexpr float kStep = 0.02f;

// The world around the units. The explosion is set in the constructor because the template
// builders take `effects` as an argument, and the failure callback captures `this`, so a
// `Battlefield` has to stay where it was built.
struct Battlefield {
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld t{kStep};
    GroundUnitEffects effects;
    game::MissionManager* mission = nullptr;
    int failures = 0;

    Battlefield() {
        t->CreateObject("PoolManager")->AddComponent<game::PoolManager>();
        effects.explosion = t->CreateTemplate("Explosion")->AddComponent<game::PoolItem>();
        mission = t->CreateObject("MissionManager")->AddComponent<game::MissionManager>();
        mission->missionFailureEvent.Subscribe([this] { ++failures; });
    }
    // Makes one plain object per position, in the order given, which is the order of the route.
    // The points have no parent, so they stay put while the unit that follows them moves.
    std::vector<sf::Ref<SceneObject>> Points(const std::vector<Vec3>& at) {
        std::vector<sf::Ref<SceneObject>> points;
        for (const Vec3& p : at) {
            SceneObject* o = t->CreateObject("route point");
            o->transform().SetPosition(p);
            points.emplace_back(o);
        }
        return points;
    }
    SceneObject* Place(SceneObject& unitTemplate, const Vec3& at, const sf::Quat& facing = sf::math::Identity) {
        return t->Instantiate(unitTemplate, at, facing);
    }
};

// Visits the root first and then each child's whole subtree, so a check made through it covers
// parts at any depth, including tanks carried on a deck.
void EveryObject(SceneObject& root, const std::function<void(SceneObject&)>& visit) {
    visit(root);
    for (sf::Transform* child : root.transform().children()) EveryObject(child->object(), visit);
}

TEST(GroundUnits, EveryUnitIsATankTaggedGroundLayerTargetWithItsHullOnAChild) {
    // The carrier's builder also takes a number of tanks, and a function pointer cannot make use
    // of a default argument. The lambda in the table gives it the same signature as the others.
    Battlefield b;
    using Builder = SceneObject* (*)(sf::World&, const GroundUnitEffects&);
    const struct {
        const char* name;
        Builder build;
        bool hasLife;
    } cases[] = {
        {"Tank", BuildTankTemplate, true},
        {"TankCarrier", [](sf::World& w, const GroundUnitEffects& e) { return BuildTankCarrierTemplate(w, e); }, false},
        {"PatrolTruck", BuildPatrolTruckTemplate, true},
        {"PatrolBoat", BuildPatrolBoatTemplate, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* unit = b.Place(*c.build(b.t.world(), b.effects), Vec3(0, -200, 0));
        EXPECT_EQ(unit->name(), c.name);
        EXPECT_EQ(unit->tag(), "Tank") << "the radar's ground mark";
        int wrongLayer = 0;
        // Wrong layers are summed over the whole tree, so a unit with many misplaced parts reports
        // one failure with their number.
        EveryObject(*unit, [&](SceneObject& o) { wrongLayer += o.layer() == layers::Ground ? 0 : 1; });
        EXPECT_EQ(wrongLayer, 0);
        ASSERT_NE(unit->GetComponent<sf::RigidBody>(), nullptr);
        EXPECT_EQ(unit->GetComponent<sf::BoxCollider>(), nullptr) << "hulls on children";
        sf::Transform* hull = unit->transform().Find("hull");
        ASSERT_NE(hull, nullptr);
        EXPECT_NE(hull->object().GetComponent<sf::BoxCollider>(), nullptr);
        auto* life = unit->GetComponent<game::AIFighterLifeSystem>();
        EXPECT_EQ(life != nullptr, c.hasLife);
        // The carrier has no life component, so the checks that follow do not apply to it.
        if (!life) continue;
        EXPECT_EQ(life->unitDieEffect.get(), b.effects.explosion);
        // The mask decides which contacts cost a unit its life: aircraft layers do, while the
        // ground it drives on, other ground units, bullets and missiles do not.
        for (int layer : {layers::Player, layers::Enemy, layers::Ally}) EXPECT_TRUE(sf::layers::Contains(life->collideLossLayerMask, layer));
        for (int layer : {layers::Default, layers::Terrain, layers::Ground, layers::Bullet, layers::Missile}) {
            EXPECT_FALSE(sf::layers::Contains(life->collideLossLayerMask, layer)) << layer;
        }
    }
}

TEST(GroundUnits, ACarrierSailsItsRouteDropsItsTanksAndTheyDriveToTheDefendedPointAndLoseTheMission) {
    Battlefield b;
    SceneObject* destination = b.t->CreateObject("destination");
    destination->transform().SetPosition({60, 0, 110});
    // The trigger box reaches 10 m each way from its centre, so it covers x from 50 to 70 and z
    // from 100 to 120.
    auto* volume = destination->AddComponent<sf::BoxCollider>();
    volume->SetSize({20, 20, 20});
    volume->SetTrigger(true);
    destination->AddComponent<game::DestinyPoint_Manager>();
    SceneObject* landed = b.t->CreateObject("landed tanks");

    SceneObject* carrier = b.Place(*BuildTankCarrierTemplate(b.t.world(), b.effects, 2), Vec3(0));
    carrier->GetComponent<game::WaypointManager>()->waypointArr = b.Points({{0, 0, 50}, {0, 0, 100}});
    std::vector<game::Tank_Manager*> tanks = carrier->GetComponentsInChildren<game::Tank_Manager>();
    ASSERT_EQ(tanks.size(), 2u);
    for (game::Tank_Manager* tank : tanks) {
        // A released tank is moved under this object and so no longer travels with the carrier.
        // Its route is its own, set here before release; the first point is the centre of the
        // trigger box.
        tank->ParentObj = landed;
        tank->GetComponent<game::WaypointManager>()->waypointArr = b.Points({{60, 0, 110}, {60, 0, 200}});
    }
    const Vec3 deckStart = tanks[0]->transform().position();
    b.t.Seconds(5);
    // The carrier started at z = 0, so its z is the distance it has sailed, and a tank fixed to
    // the deck must have covered the same distance.
    EXPECT_NEAR(tanks[0]->transform().position().z - deckStart.z, carrier->transform().position().z, 0.01f)
        << "riding on deck";
    EXPECT_FALSE(tanks[0]->released());

    float releasedAt = -1;
    // Runs until the first failure or 40 s of game time. `releasedAt` stays at -1 until the tank
    // is released, so just the first such frame is recorded.
    while (b.t->gameTime() < 40 && b.failures == 0) {
        b.t.Frames(1);
        if (releasedAt < 0 && tanks[0]->released()) releasedAt = b.t->gameTime();
    }
    EXPECT_NEAR(releasedAt, 9.7f, 0.5f) << "97 m at 10 m/s, released within 3 m of the last point";
    for (game::Tank_Manager* tank : tanks) {
        EXPECT_TRUE(tank->released());
        EXPECT_EQ(tank->object().tag(), "Enemy");
        EXPECT_EQ(tank->object().parent(), landed);
        EXPECT_FALSE(tank->HeadObj->activeSelf()) << "its lashings are gone";
    }
    EXPECT_EQ(b.failures, 1) << "the first tank in the destination loses the mission";
    EXPECT_FALSE(destination->activeSelf());
    // A loose lower limit: the tank touches the near side of the trigger before it has driven the
    // full 60 m, but 3 s at 8 m/s is just 24 m.
    EXPECT_GT(b.t->gameTime(), releasedAt + 3) << "60 m of driving at 8 m/s";
}

TEST(GroundUnits, AReleasedTankSurvivesTheGroundItDrivesOverButNotAnAircraftCrashingIntoIt) {
    struct Case {
        int layer;
        bool destroys;
    };
    const Case cases[] = {{layers::Terrain, false}, {layers::Ground, false}, {layers::Default, false},
                          {layers::Player, true},   {layers::Enemy, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        Battlefield b;
        SceneObject* tank = b.Place(*BuildTankTemplate(b.t.world(), b.effects), Vec3(0));
        auto* route = tank->GetComponent<game::WaypointManager>();
        route->waypointArr = b.Points({{0, 0, 100}});
        // The route and the life component are switched on by hand, as no carrier releases this
        // tank. The points are set first, so the tank has somewhere to go as soon as it is
        // enabled.
        route->SetEnabled(true);
        auto* life = tank->GetComponent<game::AIFighterLifeSystem>();
        life->SetEnabled(true);
        int deaths = 0;
        life->deathEvent.Subscribe([&] { ++deaths; });
        // Something in the tank's way that its own logic holds where it is, as AI aircraft
        // and other units are held.
        SceneObject* obstacle = b.t->CreateObject("obstacle");
        obstacle->SetLayer(c.layer);
        // The box spans z from 11 to 13 and hangs 0.2 m above the ground. Three seconds at 8 m/s
        // are 24 m, so a tank that is not held up ends well past it.
        obstacle->transform().SetPosition({0, 1.2f, 12});
        obstacle->AddComponent<sf::BoxCollider>()->SetSize({2, 2, 2});
        obstacle->AddComponent<sf::RigidBody>()->SetKinematic(true);
        b.t.Seconds(3);
        EXPECT_GT(tank->transform().position().z, 15) << "it drove through";
        // An exact count: touching the obstacle over several steps must still raise a single
        // death.
        EXPECT_EQ(deaths, c.destroys ? 1 : 0);
        EXPECT_EQ(life->LifeCurrent(), c.destroys ? 0 : 100);
    }
}

TEST(GroundUnits, APatrolTruckRestsOnEachOfItsPoints) {
    Battlefield b;
    SceneObject* truck = b.Place(*BuildPatrolTruckTemplate(b.t.world(), b.effects), Vec3(0));
    truck->GetComponent<game::Patrol>()->waypoints = b.Points({{0, 0, 12}, {12, 0, 12}});
    // Longest time standing still on a point, and the points it stood on.
    std::vector<float> rests;
    Vec3 last = truck->transform().position();
    float still = 0;
    for (int i = 0; i < 50 * 12; ++i) {
        b.t.Frames(1);
        const Vec3 now = truck->transform().position();
        // Exact equality is meant, since a resting truck must not move at all. A rest is stored
        // when the truck sets off again, so one cut short by the end of the loop is not judged.
        if (now == last) {
            still += kStep;
        } else if (still > 0) {
            rests.push_back(still);
            still = 0;
        }
        last = now;
    }
    // Each leg takes 2 s and each rest 1 s, so 12 s leave room for at least three finished rests.
    ASSERT_GE(rests.size(), 3u) << "12 m legs at 6 m/s: a rest every three seconds";
    for (float rest : rests) EXPECT_NEAR(rest, 1, 2.5f * kStep);
}

TEST(GroundUnits, APatrolBoatFloatsUprightAtRestAndUnderWayRoundItsPoints) {
    Battlefield b;
    SceneObject* sea = b.t->CreateObject("sea");
    sea->transform().SetPosition({0, 2, 0});
    sea->AddComponent<sf::WaterSurface>();
    SceneObject* boatTemplate = BuildPatrolBoatTemplate(b.t.world(), b.effects);
    // Dropped from a metre above the water and given no route, this boat shows whether buoyancy
    // alone brings it to rest.
    SceneObject* moored = b.Place(*boatTemplate, {-100, 3, 0});
    SceneObject* patrolling = b.Place(*boatTemplate, {0, 2, 0});
    auto* engine = patrolling->GetComponent<game::EnemyAircraftMovement>();
    const std::vector<Vec3> ring{{0, 2, 120}, {120, 2, 120}, {120, 2, 0}};
    engine->waypoints = b.Points(ring);

    float worstTilt = 0;
    std::vector<int> order;
    for (int i = 0; i < 50 * 150 && order.size() < 4; ++i) {
        b.t.Frames(1);
        // The first 10 s are left out, so that the boat's settling on the water does not count as
        // a tilt.
        if (i > 50 * 10) worstTilt = std::max(worstTilt, sf::math::Angle(patrolling->transform().up(), sf::math::Up));
        // Notes the target point each time it changes. The loop ends with the fourth entry, when
        // the boat has gone round and heads for point 0 again, or after 150 s.
        if (order.empty() || order.back() != engine->currentWaypoint) order.push_back(engine->currentWaypoint);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0})) << "round its three points";
    EXPECT_LT(worstTilt, 10.0f) << "heels into its turns, never over";
    EXPECT_NEAR(patrolling->transform().position().y, 2, 1.0f) << "on the water, not under or above it";

    auto* body = moored->GetComponent<sf::RigidBody>();
    EXPECT_LT(std::fabs(body->velocity().y), 0.05f) << "at rest";
    EXPECT_LT(sf::math::Angle(moored->transform().up(), sf::math::Up), 1.0f);
    // The sea lies at y = 2 and the waterline points 0.1 m below the body's position. A body at
    // 1.6 puts them at 1.5, half a metre under.
    EXPECT_NEAR(body->position().y, 2 + 0.1f - 0.5f, 0.05f) << "its waterline points half a metre under";
    EXPECT_EQ(moored->GetComponent<sf::Buoyancy>()->submergedPoints(), 6);
}

}  // namespace
}  // namespace content

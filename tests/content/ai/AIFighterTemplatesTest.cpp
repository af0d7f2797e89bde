/*
 * Builds AI fighter templates, has pools hand out copies in a test world and checks how those
 * copies are made and how they behave. Battle holds what the fighter tests share: a preference
 * store, a world, a pool manager and the kit the templates are built from. Its Spawn goes from
 * template to pool to copy and returns the copy's central control component, from which a test
 * reaches the other systems. Some tests switch that brain off and give the flight orders by hand,
 * others let it fly. The radar test spawns no fighter and builds a player aircraft instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ai/AIFighterTemplates.h"
#include "content/art/ModelTree.h"
#include "content/player/MapsHud.h"
#include "content/player/PlayerAircraft.h"
#include "content/world/Layers.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/maps/FighterRadarSystem.h"
#include "game/weapons/Bullet.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content {
namespace {

using sf::Vec3;

const AIFighterSide kSides[] = {AIFighterSide::Enemy, AIFighterSide::Ally};

// What one fighter may cost in the sky, mounted missiles included: two dozen of them share a
// frame with the terrain, the player and the effects on a software rasteriser.
constexpr std::size_t kFighterTriangleBudget = 1200;

// A battle world: the game state the life system reads, a pool manager and the shared kit.
struct Battle {
    // Members are built in this order and destroyed in reverse, so the store is in place before
    // the world starts and outlives it.
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld t;
    // Borrowed: the component belongs to an object in the world and is valid only as long as the
    // world is.
    game::PoolManager* pools = nullptr;
    AIFighterTemplateKit kit;

    Battle() {
        pools = t->CreateObject("PoolManager")->AddComponent<game::PoolManager>();
        // Built once for each battle and passed to every template, so all fighters of a battle
        // draw on the same parts. The round test takes its bullet from here too.
        kit = BuildAIFighterTemplateKit(t.world());
    }

    // A fighter handed out by its template's pool, level and heading north at 1500 m.
    game::AIFighterCenterControlSystem* Spawn(AIFighterModelType type, AIFighterSide side, const Vec3& at = {0, 1500, 0}) {
        // Each call builds a template and asks the pool manager for the pool that belongs to it.
        // Identity rotation points the nose along +Z, which is why the tests put targets, walls
        // and goals at a larger z. A null result means that the pool or the copy could not be had,
        // and callers must assert on it before using the hub.
        game::AIFighterCenterControlSystem* prefab = BuildAIFighterTemplate(t.world(), type, side, kit);
        game::Pool* pool = pools->GetPool_AutoCreate(prefab);
        if (!pool) return nullptr;
        sf::SceneObject* copy = pool->SpawnGameObjectPoolItem(at, sf::math::Identity);
        return copy ? copy->GetComponent<game::AIFighterCenterControlSystem>() : nullptr;
    }
};

bool Owns(const sf::SceneObject& root, sf::Transform* part) {
    // A reference that copying failed to redirect would still lead to the template, whose root is
    // a different transform. A null part counts as not owned.
    return part && &part->root() == &root.transform();
}

TEST(AIFighterTemplates, EveryTypeOnEitherSideCopiesWithItsSystemsSideAndShape) {
    Battle b;
    // All types and sides live in one world, so each gets its own place in a row: the first at x =
    // 500, the next at 1000 and so on.
    float x = 0;
    for (AIFighterModelType type : kAIFighterModelTypes) {
        for (AIFighterSide side : kSides) {
            SCOPED_TRACE(std::string(AIFighterModelName(type)) + (side == AIFighterSide::Enemy ? " enemy" : " ally"));
            // Well apart: fighters that meet in the air destroy each other.
            x += 500;
            game::AIFighterCenterControlSystem* hub = b.Spawn(type, side, {x, 1500, 0});
            ASSERT_NE(hub, nullptr);
            // One frame runs before anything is read, so the checks see the fighter in play and
            // not just as it was spawned.
            b.t.Frames(1);
            sf::SceneObject& root = hub->object();

            // The brain found all seven systems on its own object.
            EXPECT_EQ(hub->AI_FighterFlightSystem(), root.GetComponent<game::AIFighterFlightSystem>());
            EXPECT_EQ(hub->AIFighterAimSystem(), root.GetComponent<game::AIFighterAimSystem>());
            EXPECT_EQ(hub->AIFighterMachineGunSystem(), root.GetComponent<game::AIFighterMachineGunSystem>());
            EXPECT_EQ(hub->AIFighterMissileSystem(), root.GetComponent<game::AIFighterMissileSystem>());
            EXPECT_EQ(hub->AIFighterSensorSystem(), root.GetComponent<game::AIFighterSensorSystem>());
            EXPECT_EQ(hub->AIFighterLifeSystem(), root.GetComponent<game::AIFighterLifeSystem>());
            EXPECT_EQ(hub->RouteProgressTracker(), root.GetComponent<game::RouteProgressTracker>());
            // The comparisons above would also hold if both sides were null, with the component
            // missing from the object altogether. These assertions rule that out, and they protect
            // the dereferences further down.
            ASSERT_NE(hub->AI_FighterFlightSystem(), nullptr);
            ASSERT_NE(hub->AIFighterAimSystem(), nullptr);
            ASSERT_NE(hub->AIFighterMachineGunSystem(), nullptr);
            ASSERT_NE(hub->AIFighterMissileSystem(), nullptr);
            ASSERT_NE(hub->AIFighterSensorSystem(), nullptr);
            ASSERT_NE(hub->AIFighterLifeSystem(), nullptr);
            ASSERT_NE(hub->RouteProgressTracker(), nullptr);

            EXPECT_EQ(root.tag(), AIFighterTag(side));
            EXPECT_EQ(root.layer(), AIFighterLayer(side));
            // Vectors compare in order, so the player has to come before the allies in an enemy's
            // list. The same list is expected in the aim system and in the sensor, or a fighter
            // would aim at one set of foes and sense another.
            const std::vector<std::string> foes = side == AIFighterSide::Enemy ? std::vector<std::string>{"Player", "Ally"}
                                                                               : std::vector<std::string>{"Enemy"};
            EXPECT_EQ(hub->AIFighterAimSystem()->attackTargetTagArray, foes);
            EXPECT_EQ(hub->AIFighterSensorSystem()->hostileTags, foes);
            EXPECT_EQ(hub->AIFighterLifeSystem()->LifeCurrent(), 100);

            // A solid shape on a body that follows the flight system and reports contacts.
            EXPECT_FALSE(root.GetComponents<sf::BoxCollider>().empty());
            auto* body = root.GetComponent<sf::RigidBody>();
            ASSERT_NE(body, nullptr);
            // A kinematic body is not pushed about by forces, so the flight system alone decides
            // where the fighter goes. Contacts must still be detected, as running into scenery
            // destroys the fighter through them.
            EXPECT_TRUE(body->isKinematic());
            EXPECT_TRUE(body->detectCollisions());
            EXPECT_FALSE(body->useGravity());

            // Every part the systems work with is the copy's own, not the template's.
            const game::AIFighterFlightSystem& flight = *hub->AI_FighterFlightSystem();
            // One flame for each engine of the type. The cast avoids comparing a signed count with
            // an unsigned size.
            EXPECT_EQ(static_cast<int>(flight.tailFlames.size()), AIFighterEngineCount(type));
            for (const auto& flame : flight.tailFlames) {
                ASSERT_NE(flame.tailFlameParticleSystem.get(), nullptr);
                EXPECT_TRUE(Owns(root, &flame.tailFlameParticleSystem->transform()));
            }
            ASSERT_NE(flight.engineSoundInfo.engineAudioSource.get(), nullptr);
            EXPECT_TRUE(Owns(root, &flight.engineSoundInfo.engineAudioSource->transform()));
            const game::AIFighterMachineGunSystem& gun = *hub->AIFighterMachineGunSystem();
            // An assertion, because the next line reads the first element.
            ASSERT_FALSE(gun.openFirePoints.empty());
            EXPECT_TRUE(Owns(root, gun.openFirePoints[0].get()));
            // A full magazine is not enough by itself: a gun with a maximum of 0 would pass this
            // line, so the next one asks for at least one round.
            EXPECT_EQ(gun.BulletCurrentNum(), gun.bulletMaxNum);
            EXPECT_GT(gun.bulletMaxNum, 0);
            const game::AIFighterMissileSystem& missiles = *hub->AIFighterMissileSystem();
            ASSERT_FALSE(missiles.missileInfoArray.empty());
            // The index of a mount in missileInfoArray is also the number by which the missile
            // system is asked about it.
            for (int i = 0; i < static_cast<int>(missiles.missileInfoArray.size()); ++i) {
                EXPECT_TRUE(Owns(root, missiles.missileInfoArray[i].mountPoint.get()));
                EXPECT_TRUE(missiles.IfMissileHasBeenLoaded(i)) << "mount " << i;
            }
            EXPECT_TRUE(Owns(root, hub->AIFighterSensorSystem()->detectStartPoint.get()));
            const auto& damage = hub->AIFighterLifeSystem()->damageEffectInfos;
            // Without a fixed count an empty list would skip the loop and pass unnoticed.
            ASSERT_EQ(damage.size(), 2u);
            for (const auto& info : damage) {
                ASSERT_NE(info.effect.get(), nullptr);
                EXPECT_TRUE(Owns(root, &info.effect->transform()));
                EXPECT_FALSE(info.effect->activeSelf()) << "hidden while the fighter is whole";
            }
            EXPECT_NE(hub->AIFighterLifeSystem()->UnitDieEffectPool(), nullptr);

            // Counted on the finished copy, after its missiles were mounted. At the full budget
            // two dozen fighters come to 24 * 1200 = 28800 triangles a frame.
            EXPECT_LE(ModelTriangleCount(root), kFighterTriangleBudget) << "model and mounted missiles";
        }
    }
}

TEST(AIFighterTemplates, APooledCopySetFlyingMovesAndBurnsItsFlames) {
    Battle b;
    game::AIFighterCenterControlSystem* hub = b.Spawn(AIFighterModelType::Mig29, AIFighterSide::Enemy);
    ASSERT_NE(hub, nullptr);
    // The brain is left out: the test is the template's, full throttle toward a point ahead.
    hub->SetEnabled(false);
    b.t.Frames(1);
    game::AIFighterFlightSystem& flight = *hub->object().GetComponent<game::AIFighterFlightSystem>();
    // Taken after the first frame, so the distance covers just the 120 frames flown under the
    // orders below.
    const Vec3 start = hub->transform().position();
    for (int frame = 0; frame < 120; ++frame) {
        // With the brain off nobody else gives orders, so the loop repeats them before each frame.
        // The goal stays fixed 20 km ahead, too far to be reached in two seconds, and the course
        // remains straight along +Z.
        flight.FlightSystemInterface(1, 1, 1, 1, start + Vec3(0, 0, 20000));
        b.t.Frames(1);
    }
    const Vec3 moved = hub->transform().position() - start;
    // Two seconds from cruise toward full speed: several hundred metres along the nose.
    EXPECT_GT(moved.z, 300.0f);
    // The goal lies dead ahead, so a sideways drift of more than a metre means that the fighter
    // does not fly along its nose.
    EXPECT_NEAR(moved.x, 0.0f, 1.0f);
    const sf::RigidBody* body = hub->object().GetComponent<sf::RigidBody>();
    ASSERT_NE(body, nullptr);
    // The body may trail the transform a little. At 150 m/s, the mean speed for 300 m in two
    // seconds, a frame covers 2.5 m, so 20 m forgives a few frames but not a body left behind at
    // the start.
    EXPECT_NEAR(body->position().z, hub->transform().position().z, 20.0f)
        << "the body goes where the flight system puts the fighter";
    // Flame speed and glow build up over time, so after two seconds at full throttle more than
    // half of the maximum is asked for and not the maximum itself.
    EXPECT_GT(flight.tailFlameCurrentSpeed(), 0.5f * flight.tailFlameMaxSpeed);
    EXPECT_GT(flight.tailMaterialCurrentAlpha(), 0.5f);
    for (const auto& flame : flight.tailFlames) EXPECT_GT(flame.tailFlameParticleSystem->particleCount(), 0);
    EXPECT_FALSE(hub->object().GetComponent<game::AIFighterSensorSystem>()->IsHitSomething)
        << "its own shape and mounted missiles are no obstacle";
    EXPECT_EQ(hub->object().GetComponent<game::AIFighterLifeSystem>()->LifeCurrent(), 100);
}

TEST(AIFighterTemplates, TheBrainFliesAPooledCopyOnItsOwn) {
    Battle b;
    game::AIFighterCenterControlSystem* hub = b.Spawn(AIFighterModelType::Rafale_C, AIFighterSide::Ally);
    ASSERT_NE(hub, nullptr);
    hub->ResetDifficultyMode(game::AIDifficultyMode::Easy);
    // The distance is measured in a straight line from here. 200 km/h is about 55.6 m/s, or 167 m
    // in three seconds, which leaves some room above the 150 m asked for as long as the fighter
    // does not turn back.
    const Vec3 start = hub->transform().position();
    b.t.Seconds(3);
    EXPECT_TRUE(hub->HasBeenInit());
    EXPECT_NE(hub->FiniteStateMachine(), nullptr);
    // Even the slowest fighters cruise at 200 km/h: over 150 m in three seconds.
    EXPECT_GT(sf::math::Distance(hub->transform().position(), start), 150.0f);
}

// A round fired from 60 m straight at a fighter's nose, by a shooter on `shooterLayer`.
struct RoundCase {
    AIFighterSide side;
    // The shooter is a bare object with nothing but this layer, so the layer is all that can tell
    // the round whose side it is on.
    int shooterLayer;
    bool hurts;
};

TEST(AIFighterTemplates, RoundsHurtAFighterOnlyFromTheOtherSide) {
    const RoundCase cases[] = {
        {AIFighterSide::Enemy, layers::Player, true},
        {AIFighterSide::Enemy, layers::Ally, true},
        {AIFighterSide::Enemy, layers::Enemy, false},
        {AIFighterSide::Ally, layers::Enemy, true},
        {AIFighterSide::Ally, layers::Ally, false},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE("side " + std::to_string(static_cast<int>(c.side)) + " shooter layer " + std::to_string(c.shooterLayer));
        // A new battle for each case: the fighter starts with its full 100 points and no earlier
        // round is still in the air.
        Battle b;
        game::AIFighterCenterControlSystem* hub = b.Spawn(AIFighterModelType::F16_C, c.side);
        ASSERT_NE(hub, nullptr);
        // Held still, so the round's flight is all that changes.
        hub->SetEnabled(false);
        hub->object().GetComponent<game::AIFighterFlightSystem>()->SetEnabled(false);
        b.t.Frames(1);
        sf::SceneObject* shooter = b.t->CreateObject("Shooter");
        // Set before OpenFire is handed the shooter, so the round is fired with the right side
        // from the start.
        shooter->SetLayer(c.shooterLayer);

        game::Pool* rounds = b.pools->GetPool_AutoCreate(b.kit.bullet.get());
        ASSERT_NE(rounds, nullptr);
        // The fighter looks along +Z, so this point is 60 m in front of its nose, and the round is
        // turned to -Z to fly back at it.
        const Vec3 at = hub->transform().position() + Vec3(0, 0, 60);
        sf::SceneObject* round = rounds->SpawnGameObjectPoolItem(at, sf::math::LookRotation(Vec3(0, 0, -1)));
        ASSERT_NE(round, nullptr);
        round->GetComponent<game::Bullet>()->OpenFire(shooter, Vec3(0));
        // Thirty frames are half a second, enough for the round if it makes at least 120 m/s over
        // the 60 m.
        b.t.Frames(30);
        const int life = hub->object().GetComponent<game::AIFighterLifeSystem>()->LifeCurrent();
        if (c.hurts) {
            // Exactly one hit: a round that struck twice, for instance once for each of several
            // colliders, would take off too much. The damage is read from the kit's bullet, so
            // retuning it does not break the test.
            EXPECT_EQ(life, 100 - b.kit.bullet->hitDamage);
        } else {
            EXPECT_EQ(life, 100);
        }
    }
}

TEST(AIFighterTemplates, FlyingIntoSceneryIsFeltAndDestroysTheFighter) {
    Battle b;
    game::AIFighterCenterControlSystem* hub = b.Spawn(AIFighterModelType::Su35, AIFighterSide::Enemy);
    ASSERT_NE(hub, nullptr);
    hub->SetEnabled(false);
    sf::SceneObject* wall = b.t->CreateObject("Cliff");
    wall->transform().SetPosition(hub->transform().position() + Vec3(0, 0, 150));
    // The wall is 10 m thick around a point 150 m ahead, so its near face is 145 m away. At 200 m
    // wide and high it cannot be missed by a fighter flying straight on.
    wall->AddComponent<sf::BoxCollider>()->SetSize({200, 200, 10});
    game::AIFighterFlightSystem& flight = *hub->object().GetComponent<game::AIFighterFlightSystem>();
    game::AIFighterSensorSystem& sensor = *hub->object().GetComponent<game::AIFighterSensorSystem>();
    game::AIFighterLifeSystem& life = *hub->object().GetComponent<game::AIFighterLifeSystem>();
    // Far behind the cliff, so that the orders lead straight through it.
    const Vec3 goal = hub->transform().position() + Vec3(0, 0, 5000);
    bool felt = false, warned = false;
    // Ninety frames give the fighter a second and a half to reach the wall. The loop ends as soon
    // as it has died, so the life system is read in the state that the crash left.
    for (int frame = 0; frame < 90 && !life.HasDied(); ++frame) {
        flight.FlightSystemInterface(0, 1, 1, 1, goal);
        b.t.Frames(1);
        // Both flags are remembered once seen, because the sensor may have cleared them again by
        // the time the loop is over.
        felt = felt || sensor.IsHitSomething;
        warned = warned || sensor.WillHitUnit;
    }
    EXPECT_TRUE(warned) << "the probes see the cliff coming";
    EXPECT_TRUE(life.HasDied()) << "the contact was reported to the life system";
    EXPECT_EQ(life.LifeCurrent(), 0);
    EXPECT_TRUE(felt) << "the sensor hears of the contact too";
}

// The configured sight and gun ranges in play: a Medium enemy with an allied fighter flying
// away ahead of it, inside its sight, closes in and opens fire.
TEST(AIFighterTemplates, AMediumEnemyChasesAndFiresOnAnAllyAhead) {
    Battle b;
    game::AIFighterCenterControlSystem* enemy = b.Spawn(AIFighterModelType::Su35, AIFighterSide::Enemy, {0, 1500, 0});
    // Both fighters face +Z, so the ally is 1200 m straight ahead and shows the enemy its tail.
    game::AIFighterCenterControlSystem* ally = b.Spawn(AIFighterModelType::F16_C, AIFighterSide::Ally, {0, 1500, 1200});
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(ally, nullptr);
    enemy->ResetDifficultyMode(game::AIDifficultyMode::Medium);
    // The ally only flies on, straight and level.
    ally->SetEnabled(false);
    b.t.Frames(1);
    ally->object().GetComponent<game::AIFighterFlightSystem>()->FlightSystemInterface(true);
    game::AIFighterMachineGunSystem& gun = *enemy->object().GetComponent<game::AIFighterMachineGunSystem>();
    game::AIFighterMissileSystem& missiles = *enemy->object().GetComponent<game::AIFighterMissileSystem>();
    game::AIFighterAimSystem& aim = *enemy->object().GetComponent<game::AIFighterAimSystem>();
    // Read before the chase begins, as the mark against which a launch is noticed.
    const int missilesAtStart = missiles.MissileCurrentNum();
    // Either weapon counts as firing, so that the loop also stops if the gun goes first. The
    // checks after it then tell which one it was.
    auto fired = [&] { return gun.BulletCurrentNum() < gun.bulletMaxNum || missiles.MissileCurrentNum() < missilesAtStart; };
    bool sawIt = false;
    // At most 1200 frames, or 20 seconds. The target is looked at after every frame, the one with
    // the first shot included.
    for (int frame = 0; frame < 60 * 20 && !fired(); ++frame) {
        b.t.Frames(1);
        sawIt = sawIt || aim.CurrentTarget() == &ally->object();
    }
    EXPECT_TRUE(sawIt) << "the ally stood inside the enemy's sight";
    // Missiles first: the gun waits until both mounts are empty.
    EXPECT_LT(missiles.MissileCurrentNum(), missilesAtStart) << "the enemy closed to attack range and launched";
    // The loop stops at the first shot, so the gun is read at that moment and not later, when the
    // mounts may be empty and it is free to fire.
    EXPECT_EQ(gun.BulletCurrentNum(), gun.bulletMaxNum) << "no rounds while a missile is mounted";
}

TEST(AIFighterTemplates, TheRadarMarksEachSideByItsTagInItsOwnColour) {
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld t;
    // The renderer and the UI each keep a screen size. Both are set to the same one before the
    // radar is built.
    t->System<sf::Renderer>().SetScreenSize(1280, 720);
    t->System<sf::UiSystem>().SetScreenSize({1280, 720});
    game::EnvironmentAreaSettings* area = AddBattleArea(t.world(), BattleAreaSpec{});
    PlayerMaps maps;
    PlayerAircraftSpec spec;
    spec.position = {0, 1500, 0};
    // BuildPlayerAircraft calls this back with the aircraft it is building. The lambda captures
    // local variables by reference, which is fine as they outlive the call. If it never ran,
    // maps.radar would still be null and the assertion below would stop the test.
    spec.arm = [&](sf::World& w, PlayerAircraft& a) { maps = AddPlayerMaps(w, a, *area); };
    BuildPlayerAircraft(t.world(), spec);
    ASSERT_NE(maps.radar, nullptr);

    // Gives the first entry with the tag, or null if there is none. The pointer leads into the
    // radar's own list and holds only while that list is unchanged.
    auto markerOf = [&](const std::string& tag) -> const game::FighterRadarSystem::MapItemInfo* {
        for (const auto& info : maps.radar->mapItemInfos) {
            if (info.tag == tag) return &info;
        }
        return nullptr;
    };
    const auto* enemy = markerOf(AIFighterTag(AIFighterSide::Enemy));
    const auto* ally = markerOf(AIFighterTag(AIFighterSide::Ally));
    const auto* player = markerOf("Player");
    ASSERT_NE(enemy, nullptr) << "enemy fighters show on the radar";
    ASSERT_NE(ally, nullptr) << "allied fighters show on the radar";
    ASSERT_NE(player, nullptr);
    // All three pairs are compared, since two differences do not imply the third: enemy and player
    // could share a colour while the ally differs from both.
    EXPECT_NE(enemy->unitColor, ally->unitColor);
    EXPECT_NE(ally->unitColor, player->unitColor);
    EXPECT_NE(enemy->unitColor, player->unitColor);
}

}  // namespace
}  // namespace content

/*
 * Checks the two missile templates, general and special, first as models and then in flight.
 * `Range` sets up a world with a pool manager, silent audio and simple effect templates, which the
 * builders put into the missile they make. A flight test builds a prototype, spawns a missile from
 * its pool, launches it at a drone and steps the world until there is a result. The drone records
 * the damage it takes, so hits are read from that list. `Orbiter` moves the drone in the case
 * where it circles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/art/MeshChecks.h"
#include "content/art/ModelTree.h"
#include "content/weapons/MissileTemplates.h"
#include "content/world/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "game/weapons/MissileRig.h"

namespace content {
namespace {

using game::Missile;
using game::test::RigEffect;
using game::test::RigLife;
using game::test::RigTrail;
using sf::SceneObject;
using sf::Vec3;

// One km/h is 1/3.6 m/s, so 600 km/h becomes about 166.7 m/s and 300 km/h about 83.3 m/s.
constexpr float KmhToMps = 0.2777778f;

// Flies a circle at a steady speed, as the range's drones do.
class Orbiter : public sf::Component {
public:
    Vec3 centre{0};
    float radius = 600, speed = 80, angle = 90;  // degrees from +z toward +x

protected:
    void OnFixedUpdate() override {
        // Arc length over radius gives the turn in radians, converted here to degrees. At 80 m/s
        // on a 600 m circle, a step of 1/60 s turns about 0.13 degrees.
        angle += speed * world().stepTime() / radius * sf::math::Rad2Deg;
        const float a = angle * sf::math::Deg2Rad;
        // The position is (sin, cos) in x and z, and the facing is its derivative (cos, -sin),
        // which is the direction of travel. At 90 degrees the object sits at +x of the centre and
        // faces -z.
        transform().SetPositionAndRotation(centre + Vec3(std::sin(a), 0, std::cos(a)) * radius,
                                           sf::math::LookRotation({std::cos(a), 0, -std::sin(a)}));
    }
};

struct Range {
    sf::test::TestWorld t{1.0f / 60.0f};
    game::PoolManager* manager = nullptr;
    MissileEffectTemplates effects;

    // All four effects must be set before `Template` is called, as the builders take them as they
    // are then. Trails and hit effects have different component types, so a test can count each
    // kind by itself.
    Range() {
        t->System<sf::AudioSystem>().OpenSilent();
        manager = t->CreateObject("PoolManager")->AddComponent<game::PoolManager>();
        effects.tailFlame = t->CreateTemplate("Flame")->AddComponent<RigTrail>();
        effects.trailSmoke = t->CreateTemplate("Smoke")->AddComponent<RigTrail>();
        effects.aircraftHit = t->CreateTemplate("Boom")->AddComponent<RigEffect>();
        effects.groundHit = t->CreateTemplate("Dust")->AddComponent<RigEffect>();
    }
    Missile* Template(bool special) {
        return special ? BuildSpecialMissileTemplate(t.world(), effects) : BuildGeneralMissileTemplate(t.world(), effects);
    }
    // Goes through the pool as the game does, which creates the pool for a prototype on first use.
    // Returns null if the pool hands out no object.
    Missile* Spawn(Missile* prototype, const Vec3& at, const sf::Quat& rotation) {
        SceneObject* object = manager->GetPool_AutoCreate(prototype)->SpawnGameObjectPoolItem(at, rotation);
        return object ? object->GetComponent<Missile>() : nullptr;
    }
    // A drone-sized target on the enemy layer.
    RigLife* Drone(const Vec3& at) {
        SceneObject* drone = t->CreateObject("Drone");
        drone->SetLayer(layers::Enemy);
        drone->transform().SetPosition(at);
        RigLife* life = drone->AddComponent<RigLife>();
        drone->AddComponent<sf::BoxCollider>()->SetSize({9, 2.5f, 10});
        return life;
    }
};

// Measures the model by its vertices in world space, so the offset, turn and scale of each part
// count. Sizes can be compared along x and z only while the root itself is not turned.
sf::Bounds ModelBounds(SceneObject& root) {
    sf::Bounds b;
    bool first = true;
    for (sf::MeshRenderer* part : root.GetComponentsInChildren<sf::MeshRenderer>(true)) {
        const sf::Mat4 m = part->transform().localToWorldMatrix();
        for (const Vec3& p : part->mesh->data().positions) {
            const Vec3 w = sf::math::TransformPoint(m, p);
            // The first vertex starts the box at zero size. Growing a default box instead could
            // pull in a point that is not part of the model.
            if (first) b = {w, Vec3(0)};
            first = false;
            b.Encapsulate(w);
        }
    }
    return b;
}

TEST(MissileTemplates, TheTwoMissilesAreLowPolyAndLookDifferent) {
    Range r;
    SceneObject& general = r.Template(false)->object();
    SceneObject& special = r.Template(true)->object();
    // Index 0 is the general missile and index 1 the special one, following the order of the loop
    // below.
    sf::Color paint[2];
    Vec3 size[2];
    int i = 0;
    for (SceneObject* m : {&general, &special}) {
        SCOPED_TRACE(m->name());
        EXPECT_LE(ModelTriangleCount(*m), 600u);
        std::size_t parts = 0;
        for (sf::MeshRenderer* part : m->GetComponentsInChildren<sf::MeshRenderer>(true)) {
            EXPECT_TRUE(test::WellFormed(part->mesh->data())) << part->object().name();
            ++parts;
        }
        // A model without parts would pass the loop above without a single check.
        ASSERT_GT(parts, 0u);
        const sf::Transform* body = FindPart(*m, "body");
        ASSERT_NE(body, nullptr);
        paint[i] = body->object().GetComponent<sf::MeshRenderer>()->material()->color();
        // Extents are half sizes, hence the doubling.
        size[i] = ModelBounds(*m).extents * 2.0f;
        ++i;
    }
    EXPECT_GT(std::fabs(paint[0].r - paint[1].r) + std::fabs(paint[0].g - paint[1].g) + std::fabs(paint[0].b - paint[1].b), 0.5f)
        << "told apart by colour";
    EXPECT_GT(size[1].z, size[0].z + 0.5f) << "the special missile is longer";
    EXPECT_GT(size[1].x, size[0].x * 1.2f) << "and broader";
}

// A launch as a player makes it: the missile hangs on the aircraft's mount by its attach
// point, drops, carries its flame and smoke on the nozzle, and a hit shows the aircraft effect.
TEST(MissileTemplates, MountedMissileCarriesItsTrailsOnTheNozzleAndStrikesWithTheAircraftEffect) {
    for (bool special : {false, true}) {
        Range r;
        Missile* prototype = r.Template(special);
        RigLife* drone = r.Drone({0, 1000, 900});
        SceneObject* aircraft = r.t->CreateObject("Aircraft");
        aircraft->SetLayer(layers::Player);
        aircraft->transform().SetPosition({0, 1000, 0});
        SceneObject* mount = r.t->CreateObject("mountRight1", aircraft);
        // To the right of and below the aircraft, which puts the mount at (2.5, 999.4, 0) in the
        // world.
        mount->transform().SetLocalPosition({2.5f, -0.6f, 0});

        Missile* m = r.Spawn(prototype, mount->transform().position(), mount->transform().rotation());
        // Loading moves the missile so that its attach point, not its origin, meets the mount. The
        // next check holds that to a tenth of a millimetre.
        m->Load(aircraft, &mount->transform());
        const sf::Transform* attach = m->transform().Find("attachPoint");
        ASSERT_NE(attach, nullptr);
        EXPECT_LT(glm::length(attach->position() - mount->transform().position()), 1e-4f);

        m->Launch({0, 0, 600 * KmhToMps}, &drone->object());
        r.t.Seconds(0.5f);
        ASSERT_TRUE(m->IsActivated());
        const sf::Transform* nozzle = FindPart(m->object(), "tailFlame0");
        ASSERT_NE(nozzle, nullptr);
        int carried = 0;
        // Each comparison adds 0 or 1, so the expected 2 stands for the flame and the smoke, both
        // hung on the nozzle.
        for (RigTrail* trail : r.t->FindObjectsOfType<RigTrail>()) carried += trail->transform().parent() == nozzle;
        EXPECT_EQ(carried, 2) << special;
        // The drone hovers 900 m ahead. Even at its launch speed of 166.7 m/s the missile would
        // need just 5.4 s, and 6.5 s have passed by the end of this wait.
        r.t.Seconds(6);
        // The braces make a list of one element, so this asks for a single hit with exactly the
        // prototype's damage.
        EXPECT_EQ(drone->hits, std::vector<int>{prototype->hitAttackTargetDamage}) << special;
        EXPECT_EQ(r.t->FindObjectsOfType<RigEffect>().size(), 1u) << special;
        // Both hit effects use the same component type, so the pool an effect came from tells the
        // aircraft hit from the ground hit.
        EXPECT_EQ(r.t->FindObjectsOfType<RigEffect>().at(0)->Pool(), r.manager->GetPool(r.effects.aircraftHit));
    }
}

// Tuning: both missiles run down a drone at 300 km/h from the launches a player makes.
TEST(MissileTemplates, EachMissileCatchesADroneAtThreeHundredKilometresAnHour) {
    const float drone = 300 * KmhToMps;
    struct Case {
        const char* what;
        float launcherKmh;
        Vec3 droneAt, droneVelocity;  // a zero velocity: the drone circles as on the range
    } cases[] = {
        {"crossing ahead, launched at cruise", 600, {-600, 1000, 1500}, {drone, 0, 0}},
        {"crossing away 45 degrees off the nose", 600, {900, 1000, 900}, {drone, 0, 0}},
        {"running away, launched at the slowest", 150, {0, 1000, 800}, {0, 0, drone}},
        {"circling as on the range", 600, {600, 1000, 1500}, {0, 0, 0}},
    };
    for (bool special : {false, true}) {
        for (const Case& c : cases) {
            // A new world for each pairing, so that no missile, drone or pool carries over from
            // the one before.
            Range r;
            Missile* prototype = r.Template(special);
            RigLife* target = r.Drone(c.droneAt);
            if (glm::length(c.droneVelocity) > 0) {
                target->object().AddComponent<game::test::RigMover>()->velocity = c.droneVelocity;
            } else {
                auto* orbit = target->object().AddComponent<Orbiter>();
                // With the orbiter's default radius of 600 and angle of 90 degrees, this centre
                // puts the first point at (600, 1000, 1500), which is `droneAt` of the circling
                // case. Change one and the drone jumps on its first step.
                orbit->centre = {0, 1000, 1500};
                orbit->speed = drone;
            }
            Missile* m = r.Spawn(prototype, {0, 1000, 0}, sf::math::Identity);
            // The slowest launch gives 150 km/h, or 41.7 m/s, half the speed of the fleeing drone,
            // so there the missile has to gain the rest by its own motor.
            m->Launch({0, 0, c.launcherKmh * KmhToMps}, &target->object());
            float flown = 0;
            // Ends at a hit, when the missile has gone back to its pool, or after 15 s of flight,
            // so a miss cannot keep the loop running.
            while (target->hits.empty() && !m->IsInPool() && flown < 15) {
                r.t.Frames(1);
                flown += r.t.frameTime();
            }
            EXPECT_FALSE(target->hits.empty()) << (special ? "special, " : "general, ") << c.what;
            // Printed for hits as well, so that a change in tuning shows in the flight times
            // before it turns into a miss.
            std::printf("  %s missile, %s: %s after %.2f s\n", special ? "special" : "general", c.what,
                        target->hits.empty() ? "missed" : "hit", flown);
        }
    }
}

}  // namespace
}  // namespace content

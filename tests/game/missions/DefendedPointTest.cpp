/*
 * Drives tagged units into a trigger volume watched by DestinyPoint_Manager and checks which of
 * them lose the mission. The fixture adds the volume to MissionRig's recorded mission manager, and
 * Unit supplies a body moving at constant speed. The tests then step time and read the failure
 * count and whether the destination is still active.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/missions/DestinyPoint_Manager.h"
#include "tests/game/missions/MissionRig.h"

namespace game {
namespace {

using sf::SceneObject;
using sf::Vec3;

constexpr float kStep = 0.02f;

struct DefendedPoint : test::MissionRig {
    SceneObject* destination = nullptr;

    DefendedPoint() : MissionRig(kStep) {
        destination = t->CreateObject("destination");
        destination->transform().SetPosition({0, 0, 20});
        auto* volume = destination->AddComponent<sf::BoxCollider>();
        // The near face is at z = 20 - 5 = 15 and a hull's front starts at z = 1, so first contact
        // comes after 14 m, at 1.4 s.
        volume->SetSize({10, 10, 10});
        volume->SetTrigger(true);
        destination->AddComponent<DestinyPoint_Manager>();
    }
    // A unit driving along +z at 10 m/s; its hull collider is on a child, as the units have it.
    SceneObject* Unit(const char* tag, bool hullOnChild = true, float x = 0) {
        SceneObject* unit = t->CreateObject("unit");
        unit->SetTag(tag);
        unit->transform().SetPosition({x, 0, 0});
        auto* body = unit->AddComponent<sf::RigidBody>();
        body->SetUseGravity(false);
        body->SetVelocity({0, 0, 10});
        // The child gets no tag of its own, so an enemy can be recognised only through the object
        // above the collider.
        SceneObject* hull = hullOnChild ? t->CreateObject("hull", unit) : unit;
        hull->AddComponent<sf::BoxCollider>()->SetSize({2, 2, 2});
        return unit;
    }
};

TEST(DefendedPoint, AnEnemyReachingItLosesTheMissionOutrightAndOtherUnitsDoNot) {
    struct Case {
        const char* tag;
        bool hullOnChild;
        bool lost;
    };
    const Case cases[] = {
        {"Enemy", true, true},
        {"Tank", true, false},      // still riding its carrier: not yet an enemy
        {"Ally", true, false},
        {"Untagged", true, false},
        {"Enemy", false, false},    // a collider with no unit above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << (c.hullOnChild ? " hull on a child" : " hull on the unit"));
        DefendedPoint w;
        w.Unit(c.tag, c.hullOnChild);
        w.t.Seconds(1.2f);
        EXPECT_TRUE(w.outcomes.empty()) << "14 m short";
        w.t.Seconds(1.2f);  // inside by now
        EXPECT_EQ(w.Count("failure"), c.lost ? 1 : 0);
        EXPECT_EQ(w.destination->activeSelf(), !c.lost);
    }
}

TEST(DefendedPoint, OnlyTheFirstEnemyCountsTheDestinationIsGoneAfterIt) {
    DefendedPoint w;
    // The two units drive level with each other at x = -2 and 2, within the volume's 10 m width,
    // so both arrive in the same step.
    w.Unit("Enemy", true, -2);
    w.Unit("Enemy", true, 2);
    w.t.Seconds(4);
    EXPECT_EQ(w.Count("failure"), 1) << "two enemies entering together lose the mission once";
    EXPECT_FALSE(w.destination->activeSelf());
}

}  // namespace
}  // namespace game

// The range's target drones: they fly their orbit banked into the turn, go down at zero life
// and are brought back by the drone field after its pause, with full life.
#include <gtest/gtest.h>

#include <cmath>

#include "content/range/DroneField.h"
#include "content/range/TargetDrone.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "support/TestWorld.h"

namespace content {
namespace {

using sf::Vec3;

struct DroneRig {
    sf::test::TestWorld t{0.02f};
    TargetDrone* drone = nullptr;
    DroneField* field = nullptr;

    explicit DroneRig(bool clockwise) {
        sf::SceneObject* root = t->CreateObject("Drone");
        root->SetActive(false);
        root->AddComponent<sf::RigidBody>()->SetKinematic(true);
        root->AddComponent<sf::BoxCollider>()->SetSize({11, 3, 15});
        drone = root->AddComponent<TargetDrone>();
        drone->orbitCentre = {0, 500, 0};
        drone->orbitRadius = 400;
        drone->clockwise = clockwise;
        root->SetActive(true);
        field = t->CreateObject("Field")->AddComponent<DroneField>();
        field->drones.emplace_back(drone);
    }
};

TEST(TargetDrone, FliesItsOrbitAtItsSpeedBankedIntoTheTurn) {
    for (bool clockwise : {true, false}) {
        DroneRig r(clockwise);
        r.t.Frames(1);
        const Vec3 start = r.drone->transform().position();
        r.t.Seconds(2);
        const Vec3 at = r.drone->transform().position();
        EXPECT_NEAR(glm::length(at - r.drone->orbitCentre), 400, 1) << "on its orbit";
        EXPECT_NEAR(at.y, 500, 0.01f);
        // Two seconds at 80 m/s along a 400 m circle: a chord a little under 160 m.
        EXPECT_NEAR(glm::length(at - start), 2 * 400 * std::sin(80.0f * 2 / 400 / 2), 2);
        // Starting at +z, a right (clockwise) turn heads toward +x, a left one toward -x.
        EXPECT_EQ(at.x > 0, clockwise);
        const Vec3 right = r.drone->transform().right();
        EXPECT_LT(clockwise ? right.y : -right.y, -0.1f) << "the wing on the inside of the turn dips";
    }
}

TEST(TargetDrone, GoesDownAtZeroLifeAndComesBackWithFullLifeAfterThePause) {
    DroneRig r(true);
    r.t.Frames(1);
    r.drone->ReduceLife(r.drone->lifeMax - 1);
    EXPECT_EQ(r.drone->LifeCurrent(), 1);
    EXPECT_TRUE(r.drone->object().activeInHierarchy());
    r.drone->ReduceLife(5);
    EXPECT_EQ(r.drone->LifeCurrent(), 0);
    EXPECT_FALSE(r.drone->object().activeInHierarchy()) << "switched off, so seekers and markers let go";
    r.drone->ReduceLife(5);
    r.drone->AddLife(10);
    EXPECT_EQ(r.drone->LifeCurrent(), 0) << "a downed drone takes neither damage nor healing";
    EXPECT_EQ(r.field->DronesUp(), 0);

    r.t.Seconds(r.field->respawnDelay - 0.5f);
    EXPECT_FALSE(r.drone->object().activeInHierarchy());
    r.t.Seconds(1);
    EXPECT_TRUE(r.drone->object().activeInHierarchy());
    EXPECT_EQ(r.drone->LifeCurrent(), r.drone->lifeMax);
    EXPECT_EQ(r.field->DronesUp(), 1);
    EXPECT_NEAR(glm::length(r.drone->transform().position() - r.drone->OrbitPoint(r.drone->startAngle)), 0, 45)
        << "back at the start of its orbit, less the half second it has flown since";
}

}  // namespace
}  // namespace content

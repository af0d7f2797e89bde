// The continue after a failed mission, on an aircraft assembled as a battle holds it: the
// manager's object carries the aircraft, whose model, collider group and environment the
// failure hides and whose body the failure takes away.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/PoolManager.h"
#include "game/fighter/AircraftJet_Manager.h"
#include "game/fighter/FighterAnimationSystem.h"
#include "game/fighter/FighterCameraSystem.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterHardwareInputSystem.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/fighter/FighterRigidbodyHandler.h"
#include "game/progress/Weapon_SubDetail.h"
#include "game/weapons/FighterMissileSystem.h"
#include "game/weapons/Missile.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Part animation of a model without moving parts; launches through it wait for an animation
// event, so a launch that happens at once did not go through it.
class StillAnimation : public FighterAnimationSystem {
protected:
    void AnimateParts(float) override {}
};

struct ContinueRig {
    sf::test::TestWorld t{0.02f};
    AircraftJet_Manager* manager = nullptr;
    sf::SceneObject* aircraft = nullptr;
    sf::SceneObject* model = nullptr;
    sf::SceneObject* colliders = nullptr;
    sf::SceneObject* environment = nullptr;
    FighterCenterControlSystem* hub = nullptr;
    FighterLifeSystem* life = nullptr;
    FighterFlightSystem* flight = nullptr;
    FighterCameraSystem* camera = nullptr;
    FighterMissileSystem* missiles = nullptr;
    FighterRigidbodyHandler* bodyHandler = nullptr;
    StillAnimation* animation = nullptr;
    int deaths = 0;

    explicit ContinueRig(int lifeMax) {
        t->CreateObject("PoolManager")->AddComponent<PoolManager>();
        Missile* missileTemplate = t->CreateTemplate("Missile")->AddComponent<Missile>();
        environment = t->CreateObject("Environment");

        sf::SceneObject* rig = t->CreateObject("CameraRig");
        sf::SceneObject* cameraParent = t->CreateObject("CameraParent", rig);

        sf::SceneObject* holder = t->CreateObject("AircraftJet_Manager");
        holder->transform().SetPosition({0, 800, 0});
        aircraft = t->CreateObject("PlayerAircraft", holder);
        aircraft->SetActive(false);
        model = t->CreateObject("Model", aircraft);
        animation = model->AddComponent<StillAnimation>();
        animation->animationEventLaunchMissile = true;
        colliders = t->CreateObject("Colliders", aircraft);
        colliders->AddComponent<sf::BoxCollider>()->SetSize({11, 3, 16});
        aircraft->AddComponent<FighterHardwareInputSystem>();
        flight = aircraft->AddComponent<FighterFlightSystem>();
        camera = aircraft->AddComponent<FighterCameraSystem>();
        camera->cameraRig = &rig->transform();
        camera->camera_Parent = &cameraParent->transform();
        missiles = aircraft->AddComponent<FighterMissileSystem>();
        missiles->missiles_Arr.emplace_back(missileTemplate);
        missiles->generalMisslePrefab = missileTemplate;
        for (int i = 0; i < 2; ++i) {
            MissileInfo slot;
            slot.mountPoint = &t->CreateObject("Mount", aircraft)->transform();
            missiles->generalMissileInfoArray.push_back(slot);
        }
        life = aircraft->AddComponent<FighterLifeSystem>();
        life->lifeMax = lifeMax;
        life->deathEvent.Subscribe([this] { ++deaths; });
        hub = aircraft->AddComponent<FighterCenterControlSystem>();
        bodyHandler = aircraft->AddComponent<FighterRigidbodyHandler>();
        bodyHandler->SetRigidbodyData();
        aircraft->SetActive(true);

        manager = holder->AddComponent<AircraftJet_Manager>();
        manager->AircraftObj = aircraft;
        manager->aircraftModelObj = model;
        manager->aircraftColliderGrpObj = colliders;
        manager->environmentObj = environment;
        manager->DefaultPosition = {300, 1200, -500};
        t.Frames(2);

        Weapon_SubDetail record;
        record.wpnNm_Value = WpnNm::MSL1;
        record.wpn_Type = wpnType::missile;
        record.ammo = 10;
        missiles->SetMslVal(record);
    }

    // What a lost mission does to the aircraft: it dies, its systems come apart, it vanishes
    // and loses its body.
    void FailMission() {
        life->ReduceLife(life->lifeMax);
        t.Frames(1);
        hub->FighterAllSystemUnbinding();
        manager->SetAircraftsubObjStatus(false);
        bodyHandler->RemoveRigidBody();
        aircraft->transform().SetPosition({40, 20, 90});
        aircraft->transform().SetRotation(sf::math::Euler(30, 70, -45));
        camera->ChangeViewInterface();
        t.Frames(2);
    }

    // The continue: a countdown of five seconds that sets the aircraft up at the end of each,
    // then the granted continue.
    void Continue() {
        for (int second = 0; second < 5; ++second) {
            t.Seconds(1);
            manager->SetUpAicraftObj();
        }
        AircraftJet_Manager::Instance()->AircraftObjController();
    }

    FighterBaseInputSystem* input() const { return hub->chosenInput(); }
};

TEST(AircraftJet_Manager, AFailedMissionHidesTheAircraftsPiecesAndTheCountdownSetsThemUpAgain) {
    ContinueRig r(100);
    r.FailMission();
    EXPECT_FALSE(r.environment->activeSelf());
    EXPECT_FALSE(r.colliders->activeSelf());
    EXPECT_FALSE(r.model->activeSelf());
    EXPECT_EQ(r.aircraft->GetComponent<sf::RigidBody>(), nullptr);

    r.manager->SetUpAicraftObj();
    EXPECT_TRUE(r.environment->activeSelf());
    EXPECT_TRUE(r.colliders->activeSelf());
    EXPECT_TRUE(r.model->activeSelf());
    EXPECT_EQ(r.aircraft->transform().localPosition(), sf::Vec3(0));
    EXPECT_LT(sf::math::Angle(r.aircraft->transform().rotation(), sf::math::Identity), 0.01f);
    EXPECT_EQ(r.camera->currentPointIndex(), 0) << "back in the first view";
    sf::RigidBody* body = r.aircraft->GetComponent<sf::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 1000);
    EXPECT_FLOAT_EQ(body->drag(), 10);
    EXPECT_FLOAT_EQ(body->angularDrag(), 10);
    EXPECT_EQ(body->interpolation(), sf::Interpolation::Extrapolate);
    EXPECT_EQ(body->collisionDetection(), sf::CollisionDetection::Continuous);

    r.Continue();
    EXPECT_EQ(r.aircraft->GetComponents<sf::RigidBody>().size(), 1u) << "one body, however often it was set up";
}

TEST(AircraftJet_Manager, AContinuedAircraftFliesOnFromItsDefaultPositionWithLifeAndItsSystemsBoundOnce) {
    struct Case {
        int lifeMax;
        int lifeAfter;  // 200 given back, capped at the maximum
    };
    for (const Case& c : {Case{100, 100}, Case{300, 200}}) {
        SCOPED_TRACE(c.lifeMax);
        ContinueRig r(c.lifeMax);
        r.FailMission();
        ASSERT_EQ(r.deaths, 1);
        r.flight->speed_Settings.speedMin = 0;  // as a stop on the runway leaves it
        r.flight->speed_Settings.speedCruising = 0;
        r.Continue();

        EXPECT_EQ(r.aircraft->transform().position(), r.manager->DefaultPosition);
        EXPECT_EQ(r.life->LifeCurrent(), c.lifeAfter);
        EXPECT_FLOAT_EQ(r.flight->speed_Settings.speedMin, 250);
        EXPECT_FLOAT_EQ(r.flight->speed_Settings.speedCruising, 400);
        EXPECT_EQ(r.input()->ChangeTargetEvent.Count(), 1u) << "bound again, once";
        EXPECT_EQ(r.input()->LaunchMissileEvent.Count(), 1u);

        // It launches at once, without the part animation it flew with before.
        EXPECT_FALSE(r.animation->animationEventLaunchMissile);
        const int before = r.missiles->GetCurrentMissileVal();
        r.input()->LaunchMissileEvent.Invoke();
        EXPECT_EQ(r.missiles->GetCurrentMissileVal(), before - 1);

        // And it can die again.
        r.t.Frames(1);
        r.life->ReduceLife(c.lifeMax);
        r.t.Frames(1);
        EXPECT_EQ(r.deaths, 2);
    }
}

TEST(AircraftJet_Manager, BeforeTheFailureTheSameLaunchWaitsForTheAnimation) {
    // The counterpart of the continue above: bound with the animation flag set, a launch does
    // not leave at once, so the direct launch after the continue is the flag's doing.
    ContinueRig r(100);
    const int before = r.missiles->GetCurrentMissileVal();
    r.input()->LaunchMissileEvent.Invoke();
    EXPECT_EQ(r.missiles->GetCurrentMissileVal(), before);
}

TEST(AircraftJet_Manager, TheMissileModeSwitchGoesBackToGeneralMissiles) {
    ContinueRig r(100);
    r.missiles->SwitchMissileType_AnimationEvent(1);
    ASSERT_EQ(r.missiles->CurrentAimMode, AimMode::MultiTarget);
    r.manager->ControllSwitchMissileMode();
    EXPECT_EQ(r.missiles->CurrentAimMode, AimMode::SingleTarget);
}

}  // namespace
}  // namespace game

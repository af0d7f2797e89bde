/*
 * Checks that the handler gives an aircraft exactly one physics body with fixed flight settings,
 * and can take it away and supply another. SetRigidbodyData reuses a body that is already there or
 * adds one, then publishes it through fighterRigi; RemoveRigidBody undoes this. Simulated time
 * shows whether the body really takes part in physics.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/fighter/FighterRigidbodyHandler.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// None of these checks is fatal, so one run reports every setting that differs.
void ExpectAircraftSettings(const sf::RigidBody& body) {
    EXPECT_FLOAT_EQ(body.mass(), 1000);
    EXPECT_FLOAT_EQ(body.drag(), 10);
    EXPECT_FLOAT_EQ(body.angularDrag(), 10);
    EXPECT_EQ(body.interpolation(), sf::Interpolation::Extrapolate);
    EXPECT_EQ(body.collisionDetection(), sf::CollisionDetection::Continuous);
}

TEST(FighterRigidbodyHandler, GivesTheAircraftOneBodyWithTheFlightSettingsAddingItOnlyWhenMissing) {
    for (bool hadBody : {false, true}) {
        sf::test::TestWorld t(0.02f);
        auto* aircraft = t->CreateObject("aircraft");
        aircraft->AddComponent<sf::BoxCollider>()->SetSize({10, 2, 14});
        sf::RigidBody* existing = hadBody ? aircraft->AddComponent<sf::RigidBody>() : nullptr;
        auto* handler = aircraft->AddComponent<FighterRigidbodyHandler>();
        // The shared instance is available as soon as the component is added, before any frame has
        // run.
        ASSERT_EQ(FighterRigidbodyHandler::Instance(), handler);

        FighterRigidbodyHandler::Instance()->SetRigidbodyData();
        ASSERT_EQ(aircraft->GetComponents<sf::RigidBody>().size(), 1u) << hadBody;
        sf::RigidBody* body = aircraft->GetComponent<sf::RigidBody>();
        if (hadBody) {
            EXPECT_EQ(body, existing);
        }
        EXPECT_EQ(handler->fighterRigi.get(), body);
        ExpectAircraftSettings(*body);

        // The body count must stay at one, since repeated calls may not stack up bodies.
        handler->SetRigidbodyData();  // again, as the continue countdown does every second
        EXPECT_EQ(aircraft->GetComponents<sf::RigidBody>().size(), 1u);
        t.Frames(1);
        EXPECT_TRUE(body->isSimulated());
    }
}

TEST(FighterRigidbodyHandler, RemovesTheBodyAtOnceAndCanGiveANewOneLater) {
    sf::test::TestWorld t(0.02f);
    auto* aircraft = t->CreateObject("aircraft");
    aircraft->AddComponent<sf::BoxCollider>()->SetSize({10, 2, 14});
    auto* handler = aircraft->AddComponent<FighterRigidbodyHandler>();
    handler->SetRigidbodyData();
    t.Frames(2);

    handler->RemoveRigidBody();
    EXPECT_EQ(aircraft->GetComponent<sf::RigidBody>(), nullptr) << "gone within the same frame";
    EXPECT_FALSE(handler->fighterRigi);

    // Without its body the aircraft stays where it is: nothing pulls it down any more.
    aircraft->transform().SetPosition({0, 500, 0});
    // A full second would show any pull left over from the removed body.
    t.Seconds(1);
    EXPECT_FLOAT_EQ(aircraft->transform().position().y, 500);

    handler->SetRigidbodyData();
    // Fatal, because the next line dereferences the reference.
    ASSERT_TRUE(handler->fighterRigi);
    ExpectAircraftSettings(*handler->fighterRigi);
    t.Seconds(0.5f);
    EXPECT_LT(aircraft->transform().position().y, 500) << "a fresh body falls again";
}

}  // namespace
}  // namespace game

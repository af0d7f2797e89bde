// The player's gun as the scenes get it: built onto a real aircraft, it fires tracer rounds
// from the model's gun point along the nose with the aircraft's speed, they skip the
// player's own layer and hit an enemy ahead, and the firing loop sounds from the gun point.
#include <gtest/gtest.h>

#include "content/art/ModelTree.h"
#include "content/player/GunHud.h"
#include "content/player/PlayerAircraft.h"
#include "content/weapons/TracerBullet.h"
#include "content/world/Layers.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PoolManager.h"
#include "game/fighter/LifeSystem.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/GunLeadIndicator.h"
#include "game/weapons/MachineGunStateUISettings.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content {
namespace {

using sf::Vec3;
namespace math = sf::math;

// A bare life count for the target. It is not clamped and nothing happens at zero, so the enemy
// stays in place however many rounds hit it, and any value under 100 proves a hit.
class Hull : public sf::Component, public game::LifeSystem {
public:
    int life = 100;
    int LifeCurrent() const override { return life; }
    void LifeCurrent(int value) override { life = value; }
    void AddLife(int amount) override { life += amount; }
    void ReduceLife(int amount) override { life -= amount; }
};

// Holds the trigger down by calling FireGun in each update, so the gun is fired from inside the
// frame loop, as game code would do it. The reference is resolved anew each time, and a gun that
// is gone is skipped.
class Trigger : public sf::Component {
public:
    sf::Ref<game::FighterMachineGunSystem> gun;

protected:
    void OnUpdate() override {
        if (auto* g = gun.get()) g->FireGun(true);
    }
};

TEST(GunHud, TheAircraftsGunFiresTracersFromItsGunPointIntoAnEnemyAhead) {
    sf::test::ScopedPreferenceStore prefs;
    // The step is 0.02 seconds, so the half second below is 25 frames and the two seconds at the
    // end are 100.
    sf::test::TestWorld t(0.02f);
    // The pool manager goes into the world before the aircraft and the gun, so it is there before
    // anything asks for a pooled object.
    t->CreateObject("PoolManager")->AddComponent<game::PoolManager>();
    PlayerAircraftSpec spec;
    spec.position = {0, 2000, 0};
    const PlayerAircraft aircraft = BuildPlayerAircraft(t.world(), spec);
    const PlayerGun gun = AddPlayerGun(t.world(), aircraft);
    ASSERT_NE(gun.gun, nullptr);
    sf::Transform* gunPoint = FindPart(*aircraft.model, "gunPoint");
    ASSERT_NE(gunPoint, nullptr);
    EXPECT_EQ(gun.gun->openFirePoint.get(), gunPoint);
    ASSERT_NE(gun.gun->AudioSource(), nullptr);
    // The audio source and the gun point are different components, so it is their owning objects
    // that are compared.
    EXPECT_EQ(&gun.gun->AudioSource()->object(), &gunPoint->object()) << "the loop sounds from the gun";
    EXPECT_EQ(game::MachineGunStateUISettings::instance(), gun.ammunition);

    sf::SceneObject* enemy = t->CreateObject("Enemy");
    enemy->SetLayer(layers::Enemy);
    enemy->SetTag("Enemy");
    // The aircraft is built without a rotation and faces along +z, which puts the enemy 400 units
    // straight ahead.
    enemy->transform().SetPosition(spec.position + Vec3(0, 0, 400));
    enemy->AddComponent<sf::BoxCollider>()->SetSize({30, 30, 10});
    Hull* hull = enemy->AddComponent<Hull>();

    t.Seconds(0.5f);  // up to speed, and the lead has its target
    EXPECT_EQ(gun.lead->CurrentTarget(), enemy);
    // The trigger is added after the half second of flight, so no round exists before this line
    // and the ones found below are fresh from the barrel.
    aircraft.root->AddComponent<Trigger>()->gun = gun.gun;
    t.Frames(2);
    const auto rounds = t->FindObjectsOfType<game::Bullet>();
    ASSERT_FALSE(rounds.empty());
    const game::Bullet* first = rounds.front();
    EXPECT_EQ(first->object().layer(), layers::Bullet);
    EXPECT_NE(first->object().GetComponentInChildren<sf::MeshRenderer>(), nullptr) << "a tracer to see";
    // In the gun point's own space z runs along the barrel. The round has already moved forward,
    // so z is dropped and the sideways offset alone is measured.
    const Vec3 local = gunPoint->InverseTransformPoint(first->transform().position());
    EXPECT_LT(math::Magnitude(Vec3(local.x, local.y, 0)), 0.2f) << "from the gun point, within the spread";
    const Vec3 velocity = first->GetComponent<sf::RigidBody>()->velocity();
    // The aircraft's velocity is read in the same frame as the round's, so the two can be compared
    // directly.
    const Vec3 own = gun.gun->FighterCurrentVelocity();
    EXPECT_GT(math::Magnitude(own), 100) << "the aircraft is flying";
    // A round leaves at 300 along the nose on top of the aircraft's own velocity: an aircraft
    // doing 100 gives a round doing 400. Without that share, a fast aircraft would gain on its own
    // fire.
    EXPECT_NEAR(math::Distance(velocity, own + gunPoint->forward() * 300.0f), 0, 0.5f);

    // The rounds fly at more than 400 a second and the enemy was 400 away at the start, so two
    // seconds leave ample time for hits.
    t.Seconds(2);
    EXPECT_LT(hull->life, 100) << "the rounds hit the enemy ahead, not the aircraft they left";
}

TEST(TracerBullet, TheTemplateIsALowPolyAdditiveRoundOnTheBulletLayerWithTheGivenEffects) {
    sf::test::TestWorld t;
    sf::SceneObject* sparkTemplate = t->CreateTemplate("Sparks");
    // A bare pool item is all an effect needs here. Two separate ones let the test tell by pointer
    // which effect landed in which entry.
    auto* sparks = sparkTemplate->AddComponent<game::PoolItem>();
    sf::SceneObject* dustTemplate = t->CreateTemplate("Dust");
    auto* dust = dustTemplate->AddComponent<game::PoolItem>();
    TracerBulletSpec spec;
    // Each effect is paired with a mask of the layers it answers to, made by turning a layer
    // number into a bit. The order given here is the order expected in the bullet's array below.
    spec.impactEffects = {{sparks, sf::layers::Bit(layers::Enemy)}, {dust, sf::layers::Bit(layers::Terrain)}};
    game::Bullet* bullet = BuildTracerBulletTemplate(t.world(), spec);

    EXPECT_TRUE(bullet->object().isTemplate());
    EXPECT_EQ(bullet->object().layer(), layers::Bullet);
    // Bullets are on their own layer, so leaving that layer out of the mask keeps rounds from
    // hitting one another.
    for (int layer : {layers::Bullet, layers::Missile, layers::IgnoreRaycast, layers::UI})
        EXPECT_FALSE(sf::layers::Contains(bullet->collisionDetectLayer, layer)) << layer;
    // The Player layer is in the template's mask, so a player's round sparing the aircraft that
    // fired it is not the template's doing.
    for (int layer : {layers::Terrain, layers::Enemy, layers::Ally, layers::Player, layers::Ground})
        EXPECT_TRUE(sf::layers::Contains(bullet->collisionDetectLayer, layer)) << layer;
    ASSERT_EQ(bullet->impactEffectInfoArray.size(), 2u);
    EXPECT_EQ(bullet->impactEffectInfoArray[0].effect.get(), sparks);
    EXPECT_EQ(bullet->impactEffectInfoArray[1].hitMatchLayer, sf::layers::Bit(layers::Terrain));
    // With gravity on, the round would drop below the line on which the lead marker places its
    // aim.
    EXPECT_FALSE(bullet->GetComponent<sf::RigidBody>()->useGravity()) << "straight, as the lead marker assumes";

    const auto* tracer = bullet->object().GetComponentInChildren<sf::MeshRenderer>(true);
    ASSERT_NE(tracer, nullptr);
    EXPECT_LE(tracer->mesh->data().triangleCount(), 8u);
    // Additive light only brightens what is behind it, so overlapping tracers look the same in
    // whichever order they are drawn. Writing depth would spoil that, because a near tracer would
    // then hide a farther one.
    EXPECT_EQ(tracer->material()->state.blend, sf::BlendMode::Additive);
    EXPECT_FALSE(tracer->material()->state.depthWrite);
}

}  // namespace
}  // namespace content

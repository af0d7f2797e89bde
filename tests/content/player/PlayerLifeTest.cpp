// The player aircraft as the scenes build it, given its life: it smokes, burns, tints the
// view red and explodes when it flies into the ground.
#include <gtest/gtest.h>

#include "content/player/PlayerAircraft.h"
#include "content/player/PlayerLife.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/core/PoolManager.h"
#include "game/fighter/BloodScreenEffect.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/fighter/GaussianBlurScreenEffect.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content {
namespace {

using sf::Vec3;

// An aircraft in the air with its life attached and one frame already run. The world is declared
// before everything that points into it and after the preference store, so it is destroyed between
// the two.
struct LivingAircraft {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t{0.02f};
    PlayerAircraft aircraft;
    EffectTemplates effects;
    PlayerLife life;

    explicit LivingAircraft(const Vec3& at, const sf::Quat& attitude = sf::math::Identity) {
        auto& screen = t->System<sf::InputSystem>().screen();
        screen.width = 1280;
        screen.height = 720;
        aircraft = BuildPlayerAircraft(t.world(), {at, attitude, 0});
        // The effects are built first because AddPlayerLife takes them to make the smoke, the fire
        // and the explosion.
        effects = BuildEffectTemplates(t.world());
        life = AddPlayerLife(t.world(), aircraft, effects);
        // The first frame starts the life system, which makes the explosion's pool. The crash test
        // looks that pool up right after construction and would find none without this frame.
        t.Frames(1);
    }
};

TEST(PlayerLife, TheAircraftSmokesFromHalfLifeBurnsFromAQuarterAndTheViewReddens) {
    // The height of 2000 and a world without ground mean the hits below are the only cause of
    // damage.
    LivingAircraft a({0, 2000, 0});
    ASSERT_NE(a.life.life, nullptr);
    EXPECT_EQ(a.aircraft.root->GetComponent<game::FighterLifeSystem>(), a.life.life);
    EXPECT_EQ(a.life.life->bloodScreenEffect(), a.life.blood) << "the tint on the main camera";
    // The address of the owning object is compared, since the tint has to be on the very camera
    // the aircraft is seen through.
    EXPECT_EQ(&a.life.blood->object(), &a.aircraft.camera->object());
    ASSERT_NE(a.life.blur, nullptr);
    EXPECT_FALSE(a.life.blur->enabled()) << "the blur waits for a scene to want it";
    EXPECT_TRUE(a.life.blood->mainTexture);
    EXPECT_TRUE(a.life.blood->bloodShader);

    // The hits add up from one row to the next, leaving life at 100, 60, 50, 26 and 25. The last
    // rows stand on either side of the limits: smoke begins at exactly 50, and fire is absent at
    // 26 and present at 25. The tint is half the share of life lost, so 60 left gives 0.4 / 2 =
    // 0.2 and 25 left gives 0.75 / 2 = 0.375.
    const struct {
        int hit;
        bool smoke, fire;
        float tint;
    } steps[] = {{0, false, false, 0}, {40, false, false, 0.2f}, {10, true, false, 0.25f}, {24, true, false, 0.37f},
                 {1, true, true, 0.375f}};
    for (const auto& s : steps) {
        a.life.life->ReduceLife(s.hit);
        // Smoke, fire and tint are read after two frames, so they have had time to follow the new
        // life.
        a.t.Frames(2);
        const int left = a.life.life->LifeCurrent();
        EXPECT_EQ(a.life.damageSmoke->activeInHierarchy(), s.smoke) << "at life " << left;
        EXPECT_EQ(a.life.damageFire->activeInHierarchy(), s.fire) << "at life " << left;
        EXPECT_FLOAT_EQ(a.life.blood->bloodAmount, s.tint) << "at life " << left;
    }
    a.t.Seconds(1);
    auto* smoke = a.life.damageSmoke->GetComponent<sf::ParticleEffect>();
    EXPECT_GT(smoke->particleCount(), 10) << "the smoke pours out";
}

TEST(PlayerLife, FlyingIntoTheGroundKillsTheAircraftOnceAndBlowsItUpWhereItHit) {
    LivingAircraft a({0, 40, 0}, sf::math::Euler(35, 0, 0));  // nose down toward the ground
    sf::SceneObject* ground = a.t->CreateObject("ground");
    ground->SetTag("Terrain");
    // The box is 10 high and centred at -5, so its top lies at height 0 and the aircraft starts 40
    // above it.
    ground->transform().SetPosition({0, -5, 0});
    ground->AddComponent<sf::BoxCollider>()->SetSize({4000, 10, 4000});
    int deaths = 0;
    Vec3 crashedAt{0};
    // The position is noted inside the event, at the moment of death, because the aircraft may
    // have moved by the time the loop below returns.
    a.life.life->deathEvent.Subscribe([&] {
        ++deaths;
        crashedAt = a.aircraft.root->transform().position();
    });
    game::Pool* explosions = game::PoolManager::GetInstance()->GetPool(a.effects.explosion.get());
    ASSERT_NE(explosions, nullptr) << "the explosion's pool is made when the life system starts";

    // The loop stops at the first death or after 200 frames, which is 4 seconds at this step, so a
    // missed collision fails the next assertion and does not hang.
    int frames = 0;
    while (deaths == 0 && frames++ < 200) a.t.Frames(1);
    ASSERT_EQ(deaths, 1) << "the ground is fatal";
    EXPECT_EQ(a.life.life->LifeCurrent(), 0);
    game::Effect* boom = nullptr;
    for (auto* e : a.t->FindObjectsOfType<game::Effect>()) {
        // Explosions waiting in the pool can turn up in the search too, so the one playing is
        // picked by both its pool and its being out of it.
        if (e->Pool() == explosions && !e->IsInPool()) boom = e;
    }
    ASSERT_NE(boom, nullptr) << "an explosion plays";
    EXPECT_LT(sf::math::Distance(boom->transform().position(), crashedAt), 0.5f) << "where the aircraft hit";

    // Five more seconds give further contact with the ground the chance to announce a second
    // death, and give the explosion time to finish.
    a.t.Seconds(5);
    EXPECT_EQ(deaths, 1) << "announced once";
    EXPECT_TRUE(boom->IsInPool()) << "the explosion goes back to its pool";
}

}  // namespace
}  // namespace content

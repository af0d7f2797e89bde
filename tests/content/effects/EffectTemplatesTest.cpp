/*
 * Builds the effect templates in a test world and uses them as a game would: a pool hands out a
 * copy, the copy plays over some frames, and its particles and pool state are read. One-shot
 * effects have to return by themselves, while the flame and smoke are attached to a moving missile
 * and compared by where their particles end up. The last test looks at the blood overlay's pixels
 * and its shader without any world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/effects/BloodOverlay.h"
#include "content/effects/EffectTemplates.h"
#include "content/world/Layers.h"
#include "engine/fx/ParticleEffect.h"
#include "game/core/PoolManager.h"
#include "support/TestWorld.h"

namespace content {
namespace {

using sf::Vec3;

// Members are initialised in the order they are declared: the pool manager and the templates both
// need the world, so it has to stay first.
struct TemplatesWorld {
    sf::test::TestWorld t;
    game::PoolManager* pools = t->CreateObject("PoolManager")->AddComponent<game::PoolManager>();
    EffectTemplates effects = BuildEffectTemplates(t.world());
};

TEST(EffectTemplates, OneShotEffectsPlayAndGoBackToTheirPoolsOnTheirOwn) {
    TemplatesWorld w;
    const struct {
        const char* name;
        game::Effect* effect;
        float longest;  // seconds the effect may take at most
    } cases[] = {{"impact sparks", w.effects.impactSparks.get(), 1},
                 {"ground dust", w.effects.groundHitDust.get(), 2},
                 {"explosion", w.effects.explosion.get(), 4},
                 {"muzzle flash", w.effects.muzzleFlash.get(), 0.5f}};
    for (const auto& c : cases) {
        ASSERT_NE(c.effect, nullptr) << c.name;
        EXPECT_TRUE(c.effect->object().isTemplate()) << c.name;
        EXPECT_EQ(c.effect->object().layer(), layers::IgnoreRaycast) << "never stops a shot's sweep: " << c.name;
        game::Pool* pool = w.pools->GetPool_AutoCreate(c.effect);
        auto* copy = pool->SpawnGameObjectPoolItem({5, 100, 5}, sf::math::Identity)->GetComponent<game::Effect>();
        w.t.Frames(2);
        int particles = 0;
        // An effect may be made of several particle systems, so it is enough that one of them
        // shows something.
        for (const auto& fx : copy->particleSystems()) particles += fx->particleCount();
        EXPECT_GT(particles, 0) << c.name << " shows something";
        EXPECT_FALSE(copy->IsInPool()) << c.name;
        // Nothing here hands the copy back, so only the effect itself can return it. The pointer
        // is still read afterwards, which relies on the pool keeping returned objects rather than
        // destroying them.
        w.t.Seconds(c.longest);
        EXPECT_TRUE(copy->IsInPool()) << c.name << " is back within " << c.longest << " s";
    }
}

TEST(EffectTemplates, MadeOncePerWorld) {
    TemplatesWorld w;
    const EffectTemplates again = BuildEffectTemplates(w.t.world());
    EXPECT_EQ(again.explosion, w.effects.explosion);
    EXPECT_EQ(again.tailFlame, w.effects.tailFlame);
    EXPECT_EQ(again.bloodOverlay, w.effects.bloodOverlay);
    // Both worlds are alive at once, so different pointers really mean different templates and not
    // memory used again.
    TemplatesWorld other;
    EXPECT_NE(other.effects.explosion, w.effects.explosion) << "another world gets its own";
    // A null reference would also differ from the first world's, so the second world's template
    // has to exist as well.
    EXPECT_TRUE(other.effects.explosion);
}

TEST(EffectTemplates, TheMissileFlameStreamsBackAndItsSmokeStaysInTheWorld) {
    TemplatesWorld w;
    sf::SceneObject* missile = w.t->CreateObject("missile");
    missile->transform().SetPosition({0, 200, 0});
    auto* flame = w.pools->GetPool_AutoCreate(w.effects.tailFlame.get())
                      ->SpawnGameObjectPoolItem({0, 200, 0}, sf::math::Identity)
                      ->GetComponent<game::TailFlame>();
    flame->Attach(&missile->transform());
    auto* smoke = w.pools->GetPool_AutoCreate(w.effects.trailSmoke.get())
                      ->SpawnGameObjectPoolItem({0, 200, 0}, sf::math::Identity)
                      ->GetComponent<game::TrailSmoke>();
    smoke->Attach(&missile->transform());
    // The missile flies along +z at 200 m/s.
    for (int i = 0; i < 60; ++i) {
        // Each step is about 3.33 m, and i + 1 makes the last of the 60 end exactly at z = 200.
        missile->transform().SetPosition({0, 200, 200.0f * static_cast<float>(i + 1) / 60});
        w.t.Frames(1);
    }
    const sf::Bounds fire = flame->particleSystem()->worldBounds();
    EXPECT_GT(flame->particleSystem()->particleCount(), 0);
    EXPECT_LT(fire.center.z, missile->transform().position().z) << "behind the missile";
    const sf::Bounds trail = smoke->particleSystem()->worldBounds();
    EXPECT_GT(smoke->particleSystem()->particleCount(), 10);
    // Smoke carried along by the missile would be bunched around z = 200; a centre short of 150
    // with a long z extent means the puffs stayed where they were let out.
    EXPECT_LT(trail.center.z, 150) << "the smoke is left along the path";
    EXPECT_GT(trail.extents.z, 50);
}

TEST(BloodOverlay, IsRedAndShowsMoreAtTheEdgesThanInTheMiddle) {
    const sf::Image overlay = MakeBloodOverlay(64);
    const sf::Color middle = overlay.GetPixel(32, 32);
    EXPECT_LT(middle.a, 0.45f);
    // The four corners and the middles of two sides; 63 is the last pixel of a 64-pixel row or
    // column.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {63, 0}, {0, 63}, {63, 63}, {0, 32}, {32, 63}}) {
        const sf::Color edge = overlay.GetPixel(x, y);
        EXPECT_GT(edge.a, 0.8f) << x << ", " << y;
        // Opacity alone would pass for any colour, so red also has to outweigh green by more than
        // four to one.
        EXPECT_GT(edge.r, 4 * edge.g);
    }
    const sf::ShaderPtr shader = BloodOverlayShader();
    ASSERT_TRUE(shader);
    EXPECT_EQ(BloodOverlayShader(), shader) << "registered once";
    // Finding the shader by its own name shows that it was registered, not just created and kept
    // by the function.
    EXPECT_EQ(sf::Shader::Find(shader->name()), shader);
}

}  // namespace
}  // namespace content

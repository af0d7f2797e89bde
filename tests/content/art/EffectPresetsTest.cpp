/*
 * Runs the particle effect presets in a test world and checks that they live as long as their
 * users need. One-shot effects are copied from a template, must show particles after one frame, be
 * over within a stated time and start again when switched off and on. Trails must instead still be
 * emitting after a long run, one of them on a moving emitter.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/art/EffectPresets.h"
#include "support/TestWorld.h"

namespace content {
namespace {

// One effect may be made of several emitters on child objects, so checks run over all of them and
// Particles sums their counts.
std::vector<sf::ParticleEffect*> Effects(sf::SceneObject& o) { return o.GetComponentsInChildren<sf::ParticleEffect>(); }

int Particles(sf::SceneObject& o) {
    int n = 0;
    for (auto* fx : Effects(o)) n += fx->particleCount();
    return n;
}

TEST(EffectPresets, OneShotEffectsPlayWhenEnabledAndThenStopPlaying) {
    struct Case {
        const char* name;
        std::function<sf::SceneObject*(sf::World&, const SpriteKit&, sf::SceneObject*)> build;
        float over;  // seconds by which every particle has died
    };
    const Case cases[] = {
        {"explosion", BuildExplosionEffect, 3.5f},
        {"hit sparks", BuildHitSparksEffect, 0.6f},
        {"ground hit", BuildGroundHitEffect, 1.6f},
        {"muzzle flash", BuildMuzzleFlashEffect, 0.15f},
    };
    // Built once and shared by all cases, since the presets only take it by const reference.
    const SpriteKit kit = SpriteKit::Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sf::test::TestWorld t(0.02f);
        sf::SceneObject* holder = t->CreateTemplate("pool template");
        c.build(t.world(), kit, holder);
        // As a pool would: a copy of the template, enabled where it is needed.
        sf::SceneObject* effect = t->Instantiate(*holder, {10, 20, 30}, sf::math::Identity);
        t.Frames(1);
        EXPECT_GT(Particles(*effect), 0);
        for (auto* fx : Effects(*effect)) {
            // Asserted first because the next check reads the texture through the material.
            ASSERT_TRUE(fx->renderer.material);
            EXPECT_TRUE(fx->renderer.material->mainTexture()) << "drawn with a sprite";
            EXPECT_LE(fx->main.maxParticles, 64);
        }
        // The first frame has already run, so the effect gets slightly longer than the stated
        // time. Every emitter has to be finished, not just the longest-lived sum of them empty.
        t.Seconds(c.over);
        for (auto* fx : Effects(*effect)) EXPECT_FALSE(fx->isPlaying()) << fx->object().name();
        // Switching the object off and on is all a pool does to reuse an effect, so that alone
        // must restart it.
        effect->SetActive(false);
        effect->SetActive(true);
        t.Frames(1);
        EXPECT_GT(Particles(*effect), 0) << "plays again when the pool hands it out again";
    }
}

TEST(EffectPresets, TrailsKeepPlayingAndTheTailFlameHasAConstantLifetime) {
    const SpriteKit kit = SpriteKit::Build();
    sf::test::TestWorld t(0.02f);
    struct Case {
        const char* name;
        void (*set)(sf::ParticleEffect&, const SpriteKit&);
        sf::SimulationSpace space;
        float speed;  // the emitter's, metres per second
    };
    for (const Case c : {Case{"tail flame", SetTailFlame, sf::SimulationSpace::Local, 0},
                         Case{"smoke trail", SetSmokeTrail, sf::SimulationSpace::World, 300}}) {
        SCOPED_TRACE(c.name);
        auto* obj = t->CreateObject(c.name);
        // Kept inactive while the component is added and set up, so the effect first becomes
        // enabled with the preset's values in place.
        obj->SetActive(false);
        auto* fx = obj->AddComponent<sf::ParticleEffect>();
        c.set(*fx, kit);
        obj->SetActive(true);
        for (int i = 0; i < 500; ++i) {
            // Moved before the world steps, so each frame emits from a new place. At 300 metres
            // per second and a frame of 0.02 seconds that is 6 metres a frame, while the tail
            // flame stays where it is.
            obj->transform().SetPosition(obj->transform().position() + sf::Vec3(0, 0, c.speed * t.frameTime()));
            t.Frames(1);
        }
        EXPECT_TRUE(fx->isEmitting());
        EXPECT_GT(fx->particleCount(), 10);
        EXPECT_EQ(fx->main.simulationSpace, c.space);
    }
    // A bare effect outside any world is enough here, as only the values the preset wrote are
    // read.
    sf::ParticleEffect flame;
    SetTailFlame(flame, kit);
    EXPECT_TRUE(flame.main.startLifetime.isConstant()) << "the tail flame eases its lifetime in from the authored one";
}

}  // namespace
}  // namespace content

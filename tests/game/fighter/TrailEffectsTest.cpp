/*
 * Follows pooled particle effects through a whole life: a template is built, the pool hands out a
 * copy, the copy is attached to a missile or left to play, and it goes back to the pool to be
 * handed out again. The tests step the world frame by frame because the moment of return is part
 * of what they check. Taking the same copy a second time shows that state changed in the first
 * life, such as size, alpha or playing, is put right on the next spawn. The shared fixture keeps
 * one world, one pool manager and one missile object for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/fx/ParticleEffect.h"
#include "game/core/PoolManager.h"
#include "game/fighter/Effect.h"
#include "game/fighter/TailFlame.h"
#include "game/fighter/TrailSmoke.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::Vec3;

// The channels r, g and b differ, and alpha starts at 0.5, so a fade that touched the wrong
// channel or kept the authored alpha would be noticed.
const sf::Color kAuthoredTint{0.5f, 0.4f, 0.3f, 0.5f};

struct EffectsWorld {
    sf::test::TestWorld t;
    PoolManager* pools = nullptr;
    sf::SceneObject* missile = nullptr;

    // The frame time sets the expected numbers: the easing checks need 1/60, while the exact
    // countdown of the smoke test passes 1/32.
    explicit EffectsWorld(float frameTime = 1.0f / 60.0f) : t(frameTime) {
        pools = t->CreateObject("PoolManager")->AddComponent<PoolManager>();
        pools->autoPreloadNum = 1;  // so that a copy recycled is the next one handed out
        missile = t->CreateObject("missile");
    }

    // A template root carrying T with one particle effect on a child.
    template <class T>
    T* Template(const char* name, float lifetime) {
        // The particle effect goes on a child and T is added to the root last, so the component
        // finds its particles below itself, as the tests do with GetComponentInChildren.
        sf::SceneObject* root = t->CreateTemplate(name);
        sf::SceneObject* child = t->CreateObject("particles", root);
        auto* fx = child->AddComponent<sf::ParticleEffect>();
        fx->main.startLifetime = lifetime;
        // A range from 0.8 to 1.2, with both ends different so that restoring just one of them
        // would fail the smoke test.
        fx->main.startSize = {0.8f, 1.2f};
        fx->renderer.material->SetColor("_TintColor", kAuthoredTint);
        return root->AddComponent<T>();
    }

    template <class T>
    T* Spawn(T* templ) {
        // Asking again with the same template reaches the same pool, which is why a second Spawn
        // can return a copy recycled earlier.
        Pool* pool = pools->GetPool_AutoCreate(templ);
        return pool->SpawnGameObjectPoolItem(Vec3(0), sf::math::Identity)->template GetComponent<T>();
    }
};

// Covers a first flame, a second one alive beside it, the detach, and the reuse of the first. The
// two overlap so that a material shared between copies would show as equal alphas.
TEST(TailFlame, FadesInOverAboutASecondOnItsOwnMaterialAndVanishesTheFrameAfterItIsDetached) {
    EffectsWorld w;
    TailFlame* templ = w.Template<TailFlame>("flame", 0.12f);
    TailFlame* flame = w.Spawn(templ);
    flame->Attach(&w.missile->transform());
    ASSERT_EQ(flame->transform().parent(), &w.missile->transform());
    sf::ParticleEffect* fx = flame->particleSystem();
    ASSERT_NE(fx, nullptr);
    EXPECT_FLOAT_EQ(flame->originalLifeTime(), 0.12f);
    EXPECT_FLOAT_EQ(fx->main.startLifetime.max, 0) << "starts with no flame at all";
    EXPECT_FLOAT_EQ(fx->renderer.material->GetColor("_TintColor").a, 0);

    w.t.Frames(1);
    // The first frame covers 1/60 of the gap from 0 to 1, so alpha is about 0.0167.
    EXPECT_NEAR(flame->currentAlpha(), 1.0f / 60, 1e-4f);
    w.t.Frames(59);
    // After a second: the length has all but reached the authored lifetime, the glow most of
    // the way to full (alpha eases at a tenth of the length's rate).
    EXPECT_NEAR(flame->currentLifeTime(), 0.12f, 0.12f * 0.01f);
    // Each frame closes 1/60 of the gap that is left, so after 60 frames (59/60)^60, about 0.365,
    // remains and alpha is about 0.635. That is above the authored 0.5: the fade heads for 1, not
    // for the template's alpha.
    EXPECT_NEAR(flame->currentAlpha(), 1 - std::pow(59.0f / 60, 60.0f), 1e-3f);
    EXPECT_FLOAT_EQ(fx->main.startLifetime.max, flame->currentLifeTime());
    const sf::Color tint = fx->renderer.material->GetColor("_TintColor");
    EXPECT_FLOAT_EQ(tint.a, flame->currentAlpha());
    EXPECT_FLOAT_EQ(tint.r, kAuthoredTint.r) << "only the alpha fades";
    EXPECT_FLOAT_EQ(tint.g, kAuthoredTint.g);
    EXPECT_EQ(templ->GetComponentInChildren<sf::ParticleEffect>(true)->renderer.material->GetColor("_TintColor"),
              kAuthoredTint)
        << "the template's shared material is left alone";

    // The first flame is still out, so the pool has to supply another copy.
    TailFlame* second = w.Spawn(templ);
    second->Attach(&w.missile->transform());
    w.t.Frames(1);
    EXPECT_NEAR(second->particleSystem()->renderer.material->GetColor("_TintColor").a, 1.0f / 60, 1e-4f);
    // The older flame has had 61 frames and stands near 0.64, while the new one has had a single
    // frame.
    EXPECT_GT(fx->renderer.material->GetColor("_TintColor").a, 0.6f) << "each flame fades on its own";

    // Detaching only marks the flame for return; the recycling happens during the next frame. Code
    // that holds the pointer can therefore still use it until the current frame ends.
    flame->Detach();
    EXPECT_FALSE(flame->IsInPool()) << "still there this frame";
    w.t.Frames(1);
    EXPECT_TRUE(flame->IsInPool());
    EXPECT_FALSE(flame->object().activeSelf());
    EXPECT_FALSE(second->IsInPool());

    TailFlame* again = w.Spawn(templ);
    EXPECT_EQ(again, flame) << "the pool hands the same copy out again";
    again->Attach(&w.missile->transform());
    w.t.Frames(1);
    // Without a reset on reuse the alpha would carry on from the value of its first life, above
    // 0.6.
    EXPECT_NEAR(again->currentAlpha(), 1.0f / 60, 1e-4f) << "fades in afresh";
}

// At 1/32 second a frame, three seconds are exactly 96 frames with no rounding in the sum, so the
// test can split them into 95 and 1.
TEST(TrailSmoke, DetachedSmokeLingersExactlyItsLifetimeThenReturnsAndComesBackWithItsAuthoredSize) {
    EffectsWorld w(1.0f / 32);  // frames that add up to whole seconds exactly
    TrailSmoke* templ = w.Template<TrailSmoke>("smoke", 3);
    TrailSmoke* smoke = w.Spawn(templ);
    smoke->Attach(&w.missile->transform());
    // These 64 frames must not count towards the lifetime. If the countdown began at the spawn,
    // the smoke would be gone long before the 95 frames after the detach had passed.
    w.t.Seconds(2);
    EXPECT_FALSE(smoke->IsInPool()) << "attached smoke stays however long it flies";
    EXPECT_FLOAT_EQ(smoke->recycleTime(), 3);

    smoke->Detach();
    EXPECT_EQ(smoke->transform().parent(), nullptr);
    sf::ParticleEffect* fx = smoke->particleSystem();
    // New particles get size zero while those already in the air keep theirs, so the trail thins
    // out rather than being cut off.
    EXPECT_FLOAT_EQ(fx->main.startSize.max, 0) << "no new visible smoke";
    w.t.Frames(95);
    EXPECT_FALSE(smoke->IsInPool()) << "one frame short of three seconds";
    w.t.Frames(1);
    EXPECT_TRUE(smoke->IsInPool()) << "three seconds after the detach";

    TrailSmoke* again = w.Spawn(templ);
    ASSERT_EQ(again, smoke);
    // The detach had set the size to zero, so a copy reused without restoring it would give off
    // invisible smoke.
    EXPECT_FLOAT_EQ(fx->main.startSize.min, 0.8f);
    EXPECT_FLOAT_EQ(fx->main.startSize.max, 1.2f);
}

// Three limits are checked over two seconds: 5 degrees on an axis, 90 degrees a second, and a
// centre at the authored rotation rather than at zero.
TEST(TrailSmoke, WithJitterTheSmokeWobblesWithinItsAmplitudeAtItsSpeedAroundTheAuthoredAngles) {
    EffectsWorld w(1.0f / 60);
    TrailSmoke* templ = w.Template<TrailSmoke>("smoke", 3);
    templ->openJitterEffect = true;
    sf::Transform& authored = templ->GetComponentInChildren<sf::ParticleEffect>(true)->transform();
    // Set on the template before the spawn so that the copy starts with it. A half turn is far
    // enough from identity that wobbling around zero would break the limit from base.
    authored.SetLocalRotation(sf::math::Euler(0, 180, 0));
    TrailSmoke* smoke = w.Spawn(templ);
    smoke->Attach(&w.missile->transform());
    sf::Transform& particles = smoke->particleSystem()->transform();
    const sf::Quat base = particles.localRotation();
    ASSERT_NEAR(sf::math::Angle(base, sf::math::Euler(0, 180, 0)), 0, 0.01f);
    sf::Quat last = base;
    float widest = 0;
    for (int i = 0; i < 120; ++i) {
        w.t.Frames(1);
        const Vec3 wobble = smoke->jitterRot();
        for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::fabs(wobble[axis]), 5.0f + 1e-4f);
        const sf::Quat now = particles.localRotation();
        // Angles add as a vector of Euler angles; the rotation between two frames is within a
        // few per cent of that vector's step.
        EXPECT_LE(sf::math::Angle(last, now), 90.0f / 60 * 1.05f) << "moves at most jitterSpeed a second";
        // With 5 degrees on all three axes at once the combined angle is at most about 5 * 1.732 =
        // 8.66 degrees; the extra 0.1 allows for rounding.
        EXPECT_LE(sf::math::Angle(base, now), 5.0f * std::sqrt(3.0f) + 0.1f) << "around the authored angles";
        widest = std::max(widest, sf::math::Magnitude(wobble));
        last = now;
    }
    EXPECT_GT(widest, 1.0f) << "it does wobble";

    smoke->Detach();
    const sf::Quat atDetach = particles.localRotation();
    w.t.Frames(10);
    EXPECT_NEAR(sf::math::Angle(atDetach, particles.localRotation()), 0, 1e-3f) << "a let-go trail holds still";
}

// Two one-shot effects of different length sit under one root, and the slower one decides when the
// root may go back.
TEST(Effect, ReturnsToItsPoolTheFrameAfterItsLastParticleEffectStops) {
    EffectsWorld w;
    sf::SceneObject* root = w.t->CreateTemplate("impact");
    auto oneShot = [&](const char* name, float lifetime) {
        auto* fx = w.t->CreateObject(name, root)->AddComponent<sf::ParticleEffect>();
        // One burst of four particles at time zero and no steady emission, so the effect ends by
        // itself once its particles have died. A looping one would never let the wait below
        // finish.
        fx->main.looping = false;
        fx->main.duration = 0.05f;
        fx->main.startLifetime = lifetime;
        fx->emission.rateOverTime = 0;
        fx->emission.bursts = {{0, 4}};
    };
    oneShot("sparks", 0.2f);
    oneShot("smoke", 0.6f);
    auto* templ = root->AddComponent<Effect>();
    Effect* effect = w.Spawn(templ);
    effect->transform().SetParent(&w.missile->transform());  // a user may hang it on something
    ASSERT_EQ(effect->particleSystems().size(), 2u);
    sf::ParticleEffect* longest = effect->particleSystems()[1].get();

    int frames = 0;
    // The bound of 600 frames, ten seconds, turns an effect that never stops into a failed
    // assertion instead of an endless loop.
    while (longest->isPlaying() && frames < 600) {
        EXPECT_FALSE(effect->IsInPool()) << "taken back while a particle effect still plays, frame " << frames;
        w.t.Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 600);
    // The sparks are over after at most 0.05 + 0.2 seconds, about 15 frames, so passing 30 means
    // that the smoke was waited for.
    EXPECT_GT(frames, 30) << "the shorter effect stopping first does not end it";
    EXPECT_FALSE(effect->IsInPool()) << "not in the frame its particles stopped";
    w.t.Frames(1);
    EXPECT_TRUE(effect->IsInPool());
    // On return the effect leaves the missile for the pool's own object; otherwise it would be
    // destroyed or moved along with whatever it had hung on.
    EXPECT_EQ(effect->transform().parent(), &effect->Pool()->transform());

    Effect* again = w.Spawn(templ);
    EXPECT_EQ(again, effect);
    EXPECT_TRUE(longest->isPlaying()) << "plays again when handed out";
}

}  // namespace
}  // namespace game

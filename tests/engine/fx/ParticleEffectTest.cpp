/*
 * Checks how particle effects emit, age, stop, take their shape and turn into camera-facing quads.
 * Most tests start from MakeEffect, which gives an effect that does nothing by itself, switch on
 * the one setting under test, then call Play or Emit and step a world with a fixed frame length.
 * Results are read from the particle list and count, or from the mesh that BuildGeometry fills,
 * with Pos and BoundsOf reading its vertices. Expected values come from simple arithmetic on
 * rates, times and speeds, with tolerances for frame steps and random picks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/fx/ParticleEffect.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

Vec3 Pos(const DynamicMesh& m, std::size_t i) { return m.vertices[i].position; }

// Starts as a box of no size at the first vertex, so the world origin is not drawn in by accident.
// The mesh must have at least one vertex.
Bounds BoundsOf(const DynamicMesh& m) {
    Bounds b{Pos(m, 0), Vec3(0)};
    for (const DynamicVertex& v : m.vertices) b.Encapsulate(v.position);
    return b;
}

// An effect that only does what a case asks: no rate, no bursts, long-lived still particles.
ParticleEffect* MakeEffect(test::TestWorld& t, const char* name = "fx", SceneObject* parent = nullptr) {
    auto* obj = t->CreateObject(name, parent);
    // Switched off while the component is added and set up, because an effect plays on enable by
    // default and would otherwise start before playOnEnable is cleared.
    obj->SetActive(false);
    auto* fx = obj->AddComponent<ParticleEffect>();
    fx->main.playOnEnable = false;
    // Longer than any test runs, so unless a test sets a shorter life the count equals the number
    // of particles born.
    fx->main.startLifetime = 100;
    fx->main.startSpeed = 0;
    fx->emission.rateOverTime = 0;
    obj->SetActive(true);
    return fx;
}

TEST(ParticleEffect, EmitsAtTheSetRateOverTime) {
    struct Case {
        float rate;
        float seconds;
        int expected;
    };
    // The rate of 7 gives 0.14 particles a frame, so fractions must carry over between frames:
    // rounding in each frame would give none instead of 21. The tolerance of 1 covers a particle
    // due right at the last frame.
    for (const Case c : {Case{5, 1, 5}, Case{20, 1, 20}, Case{20, 2.5f, 50}, Case{100, 0.5f, 50}, Case{7, 3, 21}}) {
        test::TestWorld t(0.02f);
        auto* fx = MakeEffect(t);
        fx->emission.rateOverTime = c.rate;
        fx->Play();
        t.Seconds(c.seconds);
        EXPECT_NEAR(fx->particleCount(), c.expected, 1) << "rate " << c.rate << " for " << c.seconds << " s";
    }
}

TEST(ParticleEffect, ParticlesDieAtTheirLifetime) {
    for (float lifetime : {0.1f, 0.5f, 1.3f}) {
        test::TestWorld t(0.01f);
        auto* fx = MakeEffect(t);
        fx->main.startLifetime = lifetime;
        // A single burst gives all ten particles the same age, so they must die together.
        fx->emission.bursts = {{0, 10}};
        fx->main.looping = false;
        fx->main.duration = 5;
        fx->Play();
        // Stops three frames short of the lifetime; the five frames below then end two past it.
        // For 0.1 s the checks fall at 0.07 s and 0.12 s.
        t.Seconds(lifetime - 0.03f);
        EXPECT_EQ(fx->particleCount(), 10) << "still alive just before " << lifetime << " s";
        for (const Particle& p : fx->particles()) EXPECT_LT(p.age, p.lifetime);
        t.Seconds(0.05f);
        EXPECT_EQ(fx->particleCount(), 0) << "gone just after " << lifetime << " s";
    }
}

TEST(ParticleEffect, RandomLifetimesStayBetweenTheTwoEnds) {
    test::TestWorld t(0.02f);
    auto* fx = MakeEffect(t);
    fx->main.startLifetime = {1, 2};
    fx->Emit(200);
    // Both start outside the range from 1 to 2, on the wrong side, so the first particle replaces
    // them.
    float lo = 10, hi = 0;
    for (const Particle& p : fx->particles()) {
        lo = std::min(lo, p.lifetime);
        hi = std::max(hi, p.lifetime);
    }
    EXPECT_GE(lo, 1.0f);
    EXPECT_LE(hi, 2.0f);
    EXPECT_GT(hi - lo, 0.8f) << "the picks spread over the range";
    t.Seconds(0.98f);
    EXPECT_EQ(fx->particleCount(), 200) << "none dies before the shortest lifetime";
    // This brings the time to 1.5 s, the middle of the range, and the next step to 2.02 s, just
    // past its end. With 200 even picks the spread around 100 is about 7, so a margin of 30 leaves
    // chance little room to fail the test.
    t.Seconds(0.52f);
    EXPECT_NEAR(fx->particleCount(), 100, 30) << "about half outlive the middle of the range";
    t.Seconds(0.52f);
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST(ParticleEffect, StopEndsEmissionButLiveParticlesFinishTheirLives) {
    test::TestWorld t(0.02f);
    auto* fx = MakeEffect(t);
    fx->main.startLifetime = 1;
    fx->emission.rateOverTime = 50;
    fx->Play();
    t.Seconds(1.5f);
    // After more than one lifetime births and deaths balance, at 50 a second times 1 s of life.
    const int before = fx->particleCount();
    EXPECT_NEAR(before, 50, 2);

    fx->Stop();
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_TRUE(fx->isPlaying()) << "still playing while particles live";
    EXPECT_EQ(fx->particleCount(), before) << "stopping removes nothing";
    int last = before;
    // 45 frames are 0.9 s, so the particles born just before Stop have about 0.1 s left. The 0.2 s
    // further down outlasts them.
    for (int i = 0; i < 45; ++i) {
        t.Frames(1);
        EXPECT_LE(fx->particleCount(), last) << "no particle is born after Stop";
        last = fx->particleCount();
    }
    EXPECT_GT(last, 0);
    EXPECT_TRUE(fx->isPlaying());
    t.Seconds(0.2f);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying()) << "not playing once the last particle died";
    EXPECT_FALSE(fx->IsAlive());
}

TEST(ParticleEffect, StopAndClearEndsAtOnce) {
    test::TestWorld t(0.02f);
    auto* fx = MakeEffect(t);
    fx->emission.rateOverTime = 50;
    fx->Play();
    t.Seconds(0.5f);
    ASSERT_GT(fx->particleCount(), 0);
    // The particles would live for 100 s, so only the clearing can bring the count to 0, and with
    // nothing alive the effect stops playing at once.
    fx->Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
}

TEST(ParticleEffect, ClearRemovesParticlesButKeepsEmitting) {
    test::TestWorld t(0.02f);
    auto* fx = MakeEffect(t);
    fx->emission.rateOverTime = 50;
    fx->Play();
    t.Seconds(0.5f);
    fx->Clear();
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_TRUE(fx->isPlaying());
    // 0.2 s at 50 a second gives 10 new particles, which shows that emission went on from the
    // cleared state.
    t.Seconds(0.2f);
    EXPECT_NEAR(fx->particleCount(), 10, 1);
}

TEST(ParticleEffect, BurstsFireOnceAtTheirMomentsAndRepeatEachLoop) {
    struct Case {
        const char* what;
        std::vector<ParticleBurst> bursts;
        bool looping;
        float duration;
        float seconds;
        int expected;
    };
    // A burst lists its time, its count, and optionally its cycles and the interval between them.
    // So {0.1, 2, 3, 0.2} fires 2 particles at 0.1, 0.3 and 0.5 s: 4 by 0.4 s and 6 by 0.6 s. With
    // a looping duration of 1 s, a burst at 0.5 s fires at 0.5, 1.5 and 2.5 s, making 9 by 2.6 s.
    const Case cases[] = {
        {"burst at 0 fires in the first frame", {{0, 5}}, false, 1, 0.02f, 5},
        {"later burst not before its time", {{0, 5}, {0.5f, 3}}, false, 1, 0.48f, 5},
        {"later burst after its time", {{0, 5}, {0.5f, 3}}, false, 1, 0.52f, 8},
        {"cycles repeat at the interval", {{0.1f, 2, 3, 0.2f}}, false, 1, 0.6f, 6},
        {"cycles not yet all fired", {{0.1f, 2, 3, 0.2f}}, false, 1, 0.4f, 4},
        {"once without looping", {{0.5f, 3}}, false, 1, 3.0f, 3},
        {"each loop with looping", {{0.5f, 3}}, true, 1, 2.6f, 9},
        {"burst past the duration never fires", {{1.5f, 3}}, false, 1, 3.0f, 0},
    };
    for (const Case& c : cases) {
        test::TestWorld t(0.02f);
        auto* fx = MakeEffect(t);
        fx->emission.bursts = c.bursts;
        fx->main.looping = c.looping;
        fx->main.duration = c.duration;
        fx->Play();
        t.Seconds(c.seconds);
        EXPECT_EQ(fx->particleCount(), c.expected) << c.what;
    }
}

TEST(ParticleEffect, StartDelayHoldsEmissionBack) {
    test::TestWorld t(0.02f);
    auto* fx = MakeEffect(t);
    // Burst times count from the end of the delay, so the burst at 0 is due at 0.5 s. The checks
    // fall at 0.46 s and 0.52 s.
    fx->main.startDelay = 0.5f;
    fx->emission.bursts = {{0, 4}};
    fx->Play();
    t.Seconds(0.46f);
    EXPECT_EQ(fx->particleCount(), 0);
    t.Seconds(0.06f);
    EXPECT_EQ(fx->particleCount(), 4);
}

TEST(ParticleEffect, NonLoopingEffectStopsEmittingAtTheEndOfItsDurationThenStopsPlaying) {
    test::TestWorld t(0.02f);
    auto* fx = MakeEffect(t);
    fx->main.looping = false;
    fx->main.duration = 1;
    fx->main.startLifetime = 0.5f;
    fx->emission.rateOverTime = 20;
    fx->Play();
    // The checks fall at 0.9, 1.1 and 1.6 s. Emission ends at 1 s, and the last particle, born
    // about then with 0.5 s to live, is gone by about 1.5 s.
    t.Seconds(0.9f);
    EXPECT_TRUE(fx->isEmitting());
    t.Seconds(0.2f);
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_TRUE(fx->isPlaying());
    t.Seconds(0.5f);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST(ParticleEffect, MaxParticlesCapsTheCount) {
    test::TestWorld t(0.02f);
    auto* fx = MakeEffect(t);
    // The rate alone would give 500 in the second, and no particle dies to make room. Emit called
    // by hand has to respect the same cap.
    fx->main.maxParticles = 30;
    fx->emission.rateOverTime = 500;
    fx->Play();
    t.Seconds(1);
    EXPECT_EQ(fx->particleCount(), 30);
    fx->Emit(10);
    EXPECT_EQ(fx->particleCount(), 30);
}

TEST(ParticleEffect, ColourAndSizeFollowTheirLifetimeCurves) {
    test::TestWorld t(0.01f);
    auto* fx = MakeEffect(t);
    fx->main.startLifetime = 1;
    fx->main.startColor = Color{1, 1, 1, 0.5f};
    fx->main.startSize = 2;
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.color = Gradient{{0, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}, {1, {0, 0, 1, 0}}};
    fx->sizeOverLifetime.enabled = true;
    fx->sizeOverLifetime.size = Curve::Linear({{0, 1}, {1, 0}});
    fx->Emit(1);
    struct Step {
        float until;
        Color color;  // start colour times the gradient at that age
        float size;
    };
    // At 0.25 s the gradient is halfway from red to green, (0.5, 0.5, 0, 1), and the start alpha
    // halves its alpha; the size is 2 times 0.75. At 0.75 s the gradient's alpha is 0.5, so the
    // result is 0.25, and the size is 2 times 0.25.
    for (const Step s : {Step{0.25f, {0.5f, 0.5f, 0, 0.5f}, 1.5f}, Step{0.5f, {0, 1, 0, 0.5f}, 1.0f},
                         Step{0.75f, {0, 0.5f, 0.5f, 0.25f}, 0.5f}}) {
        // The particle was emitted before the first frame, so its age equals the game time, and
        // the difference is what remains until this step.
        t.Seconds(s.until - t->gameTime());
        ASSERT_EQ(fx->particleCount(), 1);
        const Particle& p = fx->particles()[0];
        EXPECT_NEAR(p.age, s.until, 1e-3f);
        EXPECT_NEAR(p.color.r, s.color.r, 0.02f) << "at " << s.until;
        EXPECT_NEAR(p.color.g, s.color.g, 0.02f) << "at " << s.until;
        EXPECT_NEAR(p.color.b, s.color.b, 0.02f) << "at " << s.until;
        EXPECT_NEAR(p.color.a, s.color.a, 0.02f) << "at " << s.until;
        EXPECT_NEAR(p.size, s.size, 0.03f) << "at " << s.until;
    }
}

TEST(ParticleEffect, ChildEffectsPlayStopAndClearWithTheirParent) {
    test::TestWorld t(0.02f);
    auto* parent = MakeEffect(t, "parent");
    // Has no effect of its own, so playing the parent must reach down through plain objects and
    // not just to direct children.
    auto* mid = t->CreateObject("mid", &parent->object());
    auto* child = MakeEffect(t, "child", mid);
    child->emission.rateOverTime = 50;
    EXPECT_FALSE(child->isPlaying());

    parent->Play();
    EXPECT_TRUE(child->isPlaying()) << "a grandchild plays with its parent";
    t.Seconds(0.5f);
    EXPECT_GT(child->particleCount(), 0);
    EXPECT_EQ(parent->particleCount(), 0);

    parent->Stop();
    EXPECT_FALSE(child->isEmitting());
    // isPlaying looks at the parent's own emission and particles, and it has none. IsAlive also
    // counts the effects below it unless given false.
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_TRUE(parent->IsAlive()) << "alive while a child's particles live";
    EXPECT_FALSE(parent->IsAlive(false));

    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(parent->IsAlive());

    parent->Play(false);
    EXPECT_FALSE(child->isPlaying()) << "only the parent when asked";
}

TEST(ParticleEffect, PlaysOnEnableAndComesBackCleanAfterADisable) {
    test::TestWorld t(0.02f);
    auto* obj = t->CreateObject("fx");
    // Set up by hand, not with MakeEffect, because this test needs playOnEnable left at its
    // default. Being switched off lets the rate be set before the effect first plays.
    obj->SetActive(false);
    auto* fx = obj->AddComponent<ParticleEffect>();
    fx->emission.rateOverTime = 50;
    EXPECT_FALSE(fx->isPlaying());
    obj->SetActive(true);
    EXPECT_TRUE(fx->isPlaying());
    t.Seconds(0.4f);
    EXPECT_GT(fx->particleCount(), 0);
    obj->SetActive(false);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
    obj->SetActive(true);
    EXPECT_TRUE(fx->isPlaying());
    // No frame has run since the object came back, so any particle here would be a leftover from
    // before the disable.
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST(ParticleEffect, ShapesEmitFromTheTransformAlongItsForward) {
    test::TestWorld t(0.02f);
    for (ParticleShape shape : {ParticleShape::Point, ParticleShape::Cone, ParticleShape::Sphere}) {
        auto* fx = MakeEffect(t);
        fx->main.simulationSpace = SimulationSpace::World;
        fx->main.startSpeed = 10;
        fx->shape.shape = shape;
        fx->shape.angle = 20;
        // Set for the point shape as well, which must ignore it and put every particle exactly at
        // the emitter.
        fx->shape.radius = 2;
        const Vec3 at(5, 6, 7);
        fx->transform().SetPositionAndRotation(at, math::Euler(30, 45, 0));
        const Vec3 forward = fx->transform().forward();
        // No frame runs after this, so the positions and velocities below are those the particles
        // were born with.
        fx->Emit(300);
        // The limits in the loop would also hold if every particle flew straight ahead. The widest
        // angle from forward shows that the cone really opens, past 15 of its 20 degrees, and that
        // the sphere emits backwards too.
        float widest = 0;
        for (const Particle& p : fx->particles()) {
            EXPECT_NEAR(glm::length(p.velocity), 10, 1e-3f);
            const Vec3 offset = p.position - at;
            switch (shape) {
                case ParticleShape::Point:
                    EXPECT_LT(glm::length(offset), 1e-4f);
                    EXPECT_LT(math::Angle(p.velocity, forward), 0.1f);
                    break;
                case ParticleShape::Cone:
                    EXPECT_LE(glm::length(offset), 2.0f + 1e-4f);
                    EXPECT_NEAR(glm::dot(offset, forward), 0, 1e-3f) << "born on the cone's base disc";
                    EXPECT_LE(math::Angle(p.velocity, forward), 20.01f);
                    widest = std::max(widest, math::Angle(p.velocity, forward));
                    break;
                case ParticleShape::Sphere:
                    EXPECT_LE(glm::length(offset), 2.0f + 1e-4f);
                    // Very close to the centre the offset is too short to give a reliable
                    // direction.
                    if (glm::length(offset) > 0.05f) {
                        EXPECT_LT(math::Angle(p.velocity, offset), 0.5f) << "outward";
                    }
                    widest = std::max(widest, math::Angle(p.velocity, forward));
                    break;
            }
        }
        if (shape == ParticleShape::Cone) {
            EXPECT_GT(widest, 15.0f);
        }
        if (shape == ParticleShape::Sphere) {
            EXPECT_GT(widest, 150.0f);
        }
    }
}

TEST(ParticleEffect, LocalParticlesMoveWithTheEmitterWorldOnesStayBehind) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        test::TestWorld t(0.02f);
        auto* fx = MakeEffect(t);
        fx->main.simulationSpace = space;
        fx->shape.shape = ParticleShape::Point;
        fx->emission.bursts = {{0, 3}};
        fx->Play();
        t.Frames(1);
        // Moved only after the burst, so the existing particles either follow or stay at the
        // origin.
        fx->transform().SetPosition({100, 0, 0});
        t.Frames(1);
        DynamicMesh quads;
        // An empty view will do: each quad is centred on its particle and the three still
        // particles share one point, so the centre of the bounds is that point whichever way the
        // quads face.
        fx->BuildGeometry({}, quads);
        const Vec3 center = BoundsOf(quads).center;
        EXPECT_NEAR(center.x, space == SimulationSpace::Local ? 100 : 0, 1e-3f);
    }
}

TEST(ParticleEffect, GravityModifierPullsParticlesDown) {
    for (float g : {0.0f, 1.0f, 0.5f}) {
        test::TestWorld t(0.01f);
        auto* fx = MakeEffect(t);
        fx->main.gravityModifier = g;
        fx->main.simulationSpace = SimulationSpace::World;
        fx->shape.shape = ParticleShape::Point;
        fx->Emit(1);
        t.Seconds(1);
        const Particle& p = fx->particles()[0];
        EXPECT_NEAR(p.velocity.y, -9.81f * g, 1e-3f);
        // The exact fall in 1 s is 4.905 for full gravity. A hundred steps of 0.01 s can miss it
        // by about 9.81 times 0.01 / 2, or 0.049, whichever of velocity and position is updated
        // first, hence the tolerance of 0.06.
        EXPECT_NEAR(p.position.y, -0.5f * 9.81f * g, 0.06f);
    }
}

TEST(ParticleEffect, RateOverDistanceLaysParticlesAlongTheEmittersPath) {
    test::TestWorld t(0.02f);
    auto* fx = MakeEffect(t);
    fx->main.simulationSpace = SimulationSpace::World;
    fx->shape.shape = ParticleShape::Point;
    fx->emission.rateOverDistance = 2;
    fx->Play();
    // Lets the effect run once at the origin, so the distance is measured from there.
    t.Frames(1);
    for (int i = 1; i <= 10; ++i) {
        // Each frame moves the emitter 5 units, which at 2 particles a unit makes 10, and the
        // whole path of 50 units makes 100. They should lie 0.5 apart; if each frame dropped its
        // ten at the emitter's new place, the gaps would be 5 and fail the limit of 0.6.
        fx->transform().SetPosition({0, 0, 5.0f * static_cast<float>(i)});
        t.Frames(1);
    }
    EXPECT_NEAR(fx->particleCount(), 100, 1);
    std::vector<float> z;
    for (const Particle& p : fx->particles()) z.push_back(p.position.z);
    std::sort(z.begin(), z.end());
    EXPECT_GE(z.front(), -1e-3f);
    EXPECT_LE(z.back(), 50.001f);
    for (std::size_t i = 1; i < z.size(); ++i) EXPECT_LT(z[i] - z[i - 1], 0.6f) << "evenly spread, no clumps";
}

TEST(ParticleEffect, BillboardsFaceTheCameraAtTheParticleWithItsSizeAndColour) {
    test::TestWorld t(0.02f);
    auto* fx = MakeEffect(t);
    fx->main.simulationSpace = SimulationSpace::World;
    fx->main.startSize = {0.5f, 3};
    fx->main.startRotation = {0, 360};
    fx->main.startColor = Color{1, 0.5f, 0.25f, 1};
    fx->shape.shape = ParticleShape::Sphere;
    fx->shape.radius = 10;
    fx->Emit(40);
    const FxView view = FxView::FromPose({3, 20, -30}, math::LookRotation(Vec3(-3, -20, 30)));
    const Vec3 origin(1, 2, 3);
    DynamicMesh quads;
    fx->BuildGeometry(view, quads, origin);
    ASSERT_EQ(quads.vertices.size(), 40u * 4);
    ASSERT_EQ(quads.triangleCount(), 40u * 2);
    for (std::size_t q = 0; q < 40; ++q) {
        // Quad q belongs to particle q because the default additive material leaves the quads in
        // particle order. Alpha-blended ones are sorted by depth.
        const Particle& p = fx->particles()[q];
        // Corners 0 and 2 lie opposite each other, so their midpoint is the quad's centre; 0 to 1
        // and 1 to 2 are two of its sides.
        const Vec3 v0 = Pos(quads, q * 4), v1 = Pos(quads, q * 4 + 1), v2 = Pos(quads, q * 4 + 2);
        EXPECT_LT(glm::length((v0 + v2) * 0.5f + origin - p.position), 1e-3f) << "around the particle, less the origin";
        EXPECT_NEAR(glm::length(v1 - v0), p.size, 1e-3f);
        EXPECT_NEAR(glm::length(v2 - v1), p.size, 1e-3f);
        EXPECT_NEAR(glm::dot(v2 - v0, view.forward), 0, 1e-3f) << "lies in the view plane";
        EXPECT_EQ(quads.vertices[q * 4].color, (Color{1, 0.5f, 0.25f, 1}));
    }
    for (std::size_t i = 0; i < quads.indices.size(); i += 3) {
        // The vertices are stored less the origin, which is added back because the camera position
        // is in world space.
        const Vec3 a = Pos(quads, quads.indices[i]) + origin, b = Pos(quads, quads.indices[i + 1]) + origin,
                   c = Pos(quads, quads.indices[i + 2]) + origin;
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), view.position - a), 0) << "front face toward the camera";
    }
}

TEST(ParticleEffect, DrawsWithItsOwnMaterialOnceAskedAndOnlyWhereACameraSeesIt) {
    test::TestWorld t(0.02f);
    auto* fx = MakeEffect(t);
    ASSERT_TRUE(fx->renderer.material);
    EXPECT_EQ(fx->renderer.material->shader()->name(), "Particles/Additive");
    EXPECT_TRUE(fx->renderer.material->HasProperty("_TintColor"));
    auto* copy = t->Instantiate(fx->object())->GetComponent<ParticleEffect>();
    EXPECT_EQ(copy->renderer.material, fx->renderer.material) << "copies share the material";
    // OwnMaterial gives this effect a material of its own before the colour is set; writing to the
    // shared one would tint the original as well.
    copy->OwnMaterial().SetColor("_TintColor", {1, 0, 0, 0.2f});
    EXPECT_NE(copy->renderer.material, fx->renderer.material);
    EXPECT_NE(fx->renderer.material->GetColor("_TintColor"), (Color{1, 0, 0, 0.2f})) << "the original is untouched";

    fx->main.simulationSpace = SimulationSpace::World;
    fx->transform().SetPosition({0, 0, 50});
    fx->Emit(5);
    RenderView ahead;
    ahead.position = Vec3(0);
    // A plane keeps the points where its normal dotted with the point, plus w, is not negative. At
    // z = 50 the first two planes give 49 and 50, so the particles are in view; in the view
    // behind, the first gives -51 and they are culled.
    ahead.frustum.planes = {Vec4(0, 0, 1, -1), Vec4(0, 0, -1, 100), Vec4(1, 0, 1, 0), Vec4(-1, 0, 1, 0),
                            Vec4(0, 1, 1, 0), Vec4(0, -1, 1, 0)};  // looking along +z
    RenderView behind = ahead;
    behind.frustum.planes[0] = Vec4(0, 0, -1, -1);
    behind.frustum.planes[1] = Vec4(0, 0, 1, 100);
    DrawList list;
    // Comes once, before any view collects its draws.
    fx->PrepareFrame();
    fx->CollectDraws(ahead, list);
    fx->CollectDraws(behind, list);
    ASSERT_EQ(list.commands().size(), 1u) << "culled where no camera looks";
    const DrawCommand draw = list.commands()[0];  // a copy: the list grows below
    EXPECT_EQ(draw.material, fx->renderer.material.get());
    ASSERT_NE(draw.dynamic, nullptr);
    EXPECT_EQ(draw.dynamic->vertices.size(), 5u * 4);
    // Column 3 of a glm matrix holds the translation.
    EXPECT_NEAR(draw.model[3].z, 50, 1e-3f) << "placed at the particles, for sorting";
    // The same view again stands in for a second camera. The first command still points at its
    // mesh, so refilling that mesh would change what the earlier draw shows.
    fx->CollectDraws(ahead, list);
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_NE(list.commands()[1].dynamic, draw.dynamic) << "each camera gets a mesh of its own";
}

TEST(ParticleEffect, AlphaBlendedQuadsComeBackToFront) {
    test::TestWorld t(0.02f);
    auto* fx = MakeEffect(t);
    fx->main.simulationSpace = SimulationSpace::World;
    fx->shape.shape = ParticleShape::Sphere;
    fx->shape.radius = 20;
    fx->renderer.material = Material::Create("Particles/Alpha");
    fx->Emit(50);
    const FxView view = FxView::FromPose({0, 0, -50}, math::Identity);
    DynamicMesh quads;
    fx->BuildGeometry(view, quads);
    // The camera looks along +z from z = -50, so a larger z is farther away and z must not rise
    // from one quad to the next. The quads lie square to that axis, so any corner has its
    // particle's depth.
    for (std::size_t q = 1; q < 50; ++q) EXPECT_GE(Pos(quads, (q - 1) * 4).z + 1e-4f, Pos(quads, q * 4).z);
}

TEST(ParticleEffect, StretchedBillboardsRunBackAlongTheMotion) {
    test::TestWorld t(0.02f);
    auto* fx = MakeEffect(t);
    fx->main.simulationSpace = SimulationSpace::World;
    fx->main.startSpeed = 10;
    fx->main.startSize = 1;
    fx->shape.shape = ParticleShape::Point;
    fx->transform().SetRotation(math::Euler(0, 90, 0));  // emits toward +x
    fx->renderer.mode = ParticleRenderMode::StretchedBillboard;
    fx->renderer.lengthScale = 2;
    fx->renderer.velocityScale = 0.3f;
    fx->Emit(1);
    // Looks at the motion from the side, so the full length of the quad shows along x. No frame
    // has run since Emit, so the particle is still at the origin.
    const FxView view = FxView::FromPose({0, 0, -10}, math::Identity);
    DynamicMesh quad;
    fx->BuildGeometry(view, quad);
    const Bounds b = BoundsOf(quad);
    EXPECT_NEAR(b.max().x, 0, 1e-3f) << "the head is at the particle";
    EXPECT_NEAR(b.min().x, -(2 + 3), 1e-3f) << "size times length scale plus speed times velocity scale";
    // Extents are half sizes, so twice the y extent is the quad's width, which stretching leaves
    // at the particle's size.
    EXPECT_NEAR(b.extents.y * 2, 1, 1e-3f);
    const Vec3 a = Pos(quad, 0), c = Pos(quad, 1), d = Pos(quad, 2);
    EXPECT_GT(glm::dot(glm::cross(c - a, d - a), view.position - a), 0);
}

TEST(ParticleEffect, ASeededRunRepeatsItsParticles) {
    // Speeds and directions are random here, so two runs agree only if each new world starts the
    // random source from the same place. The positions are compared exactly, with no tolerance.
    auto run = [] {
        test::TestWorld t(0.02f);
        auto* fx = MakeEffect(t);
        fx->main.startSpeed = {1, 5};
        fx->shape.shape = ParticleShape::Sphere;
        fx->emission.rateOverTime = 30;
        fx->Play();
        t.Seconds(0.5f);
        std::vector<Vec3> out;
        for (const Particle& p : fx->particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace sf

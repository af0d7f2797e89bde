/*
 * Checks that stored settings reach the running engine: mixer volumes, the frame cap, terrain and
 * camera detail, fog, particles and the HUD's scale. A test writes through the static GameSettings
 * setters, steps a frame so that the system or component can pick the value up, and then reads the
 * engine object it should have changed. The stepped frame is essential, since a setter alone is
 * not expected to touch the engine. Each test holds its own scoped preference store, so one test's
 * choices do not reach the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/terrain/HeightField.h"
#include "engine/terrain/TerrainRenderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/settings/GameSettingsSystem.h"
#include "game/settings/HudScale.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The references are initialised from `t`, so they must stay declared after it, and the store
// comes before the world so that it outlives it.
struct SettingsWorld {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t;
    sf::AudioSystem& audio = t->System<sf::AudioSystem>();
    GameSettingsSystem& settings = t->System<GameSettingsSystem>();

    // Opened silent, so the mixer's volumes can be tested without sounding anything.
    SettingsWorld() { audio.OpenSilent(); }
};

TEST(GameSettingsSystem, VolumesSetTheMixerGroupsOnTheNextFrameAndTheSoundSwitchSilencesTheMusic) {
    SettingsWorld w;
    // Nothing is stored yet, so this frame shows the default of 1 for both groups.
    w.t.Frames(1);
    EXPECT_FLOAT_EQ(w.audio.groupVolume(sf::MixerGroup::Music), 1.0f);
    EXPECT_FLOAT_EQ(w.audio.groupVolume(sf::MixerGroup::Effects), 1.0f);

    GameSettings::musicVolume(0.35f);
    GameSettings::effectsVolume(0.6f);
    w.t.Frames(1);
    EXPECT_FLOAT_EQ(w.audio.groupVolume(sf::MixerGroup::Music), 0.35f);
    EXPECT_FLOAT_EQ(w.audio.groupVolume(sf::MixerGroup::Effects), 0.6f);
    EXPECT_FLOAT_EQ(w.audio.groupVolume(sf::MixerGroup::Interface), 1.0f) << "clicks keep their volume";

    // The switch overrides the music group's volume and leaves the stored one alone: 0.35 goes to
    // 0 and comes back as 0.35, while effects stay at 0.6 throughout.
    GameSettings::backgroundSound(false);
    w.t.Frames(1);
    EXPECT_FLOAT_EQ(w.audio.groupVolume(sf::MixerGroup::Music), 0.0f);
    EXPECT_FLOAT_EQ(w.audio.groupVolume(sf::MixerGroup::Effects), 0.6f);
    GameSettings::backgroundSound(true);
    w.t.Frames(1);
    EXPECT_FLOAT_EQ(w.audio.groupVolume(sf::MixerGroup::Music), 0.35f) << "back at the chosen volume";
}

TEST(GameSettingsSystem, AFrameCapChangedDuringTheRunReachesTheAppOnce) {
    SettingsWorld w;
    std::vector<int> caps;
    // Set before the first frame, so a report made at the start would be caught as well.
    w.settings.frameCapChanged = [&](int fps) { caps.push_back(fps); };
    w.t.Frames(2);
    EXPECT_TRUE(caps.empty()) << "the app set the cap it starts with";
    GameSettings::frameCap(30);
    // Three frames follow one change, yet 30 may be reported just once. The 0 set next is a value
    // like the others and must be reported too.
    w.t.Frames(3);
    GameSettings::frameCap(0);
    w.t.Frames(1);
    EXPECT_EQ(caps, (std::vector<int>{30, 0}));
}

// A scene as the battles make one: terrain, the chase camera, a map camera and fog.
struct Scenery : SettingsWorld {
    sf::TerrainRenderer* terrain;
    sf::Camera* chase;
    sf::Camera* map;
    // A reference to the renderer's live settings, so the tests see what a preset writes there.
    sf::RenderSettings& render = t->System<sf::Renderer>().settings();

    Scenery() {
        terrain = t->CreateObject("Terrain")->AddComponent<sf::TerrainRenderer>();
        terrain->heightField = std::make_shared<sf::HeightField>(65, 65, 2000.0f, 2000.0f);
        // These are the scene's own values. A preset scales from them, so they must be in place
        // before the first frame that applies one.
        terrain->pixelError = 2;
        terrain->triangleBudget = 24000;
        chase = t->CreateObject("MainCamera")->AddComponent<sf::Camera>();
        chase->farClip = 12000;
        map = t->CreateObject("MapCamera")->AddComponent<sf::Camera>();
        // Orthographic, which sets it apart from the chase camera; its far plane of 400 must
        // survive the presets.
        map->SetOrthographic(true);
        map->farClip = 400;
        render.fog.start = 3000;
        render.fog.end = 11500;
    }
};

TEST(GameSettingsSystem, ThePresetSetsTerrainDetailTheFarPlaneWithTheFogAndParticlesAndHighRestoresTheScene) {
    Scenery s;
    // High is picked outright, so the starting point does not hang on the platform's default. It
    // must leave the scene's values as they are.
    GameSettings::graphicsPreset(GraphicsPreset::High);
    s.t.Frames(1);
    EXPECT_EQ(s.settings.appliedPreset(), GraphicsPreset::High);
    EXPECT_TRUE(s.t.log().Has(sf::LogLevel::Info, "Graphics preset: high"));
    EXPECT_FLOAT_EQ(s.terrain->pixelError, 2);
    EXPECT_EQ(s.terrain->triangleBudget, 24000);
    EXPECT_FLOAT_EQ(s.chase->farClip, 12000);

    GameSettings::graphicsPreset(GraphicsPreset::Low);
    s.t.Frames(1);
    EXPECT_TRUE(s.t.log().Has(sf::LogLevel::Info, "Graphics preset: low"));
    // Low has to raise the error above twice the scene's 2 and cut the triangle budget to half of
    // 24000 or less.
    EXPECT_GT(s.terrain->pixelError, 4) << "coarser terrain";
    EXPECT_LE(s.terrain->triangleBudget, 12000);
    EXPECT_LT(s.chase->farClip, 8000) << "a nearer horizon";
    EXPECT_FLOAT_EQ(s.map->farClip, 400) << "the map camera sees its fixed box";
    EXPECT_LT(s.render.fog.end, s.chase->farClip) << "the fog hides where the view ends";
    // An unchanged ratio, about 3.83, shows that start and end were scaled by the same factor, so
    // the fog keeps its shape as it moves closer.
    EXPECT_FLOAT_EQ(s.render.fog.end / s.render.fog.start, 11500.0f / 3000.0f);
    EXPECT_FLOAT_EQ(s.render.particleDensity, 0.5f);

    GameSettings::graphicsPreset(GraphicsPreset::Medium);
    s.t.Frames(1);
    const float mediumFar = s.chase->farClip;
    // Medium must lie strictly between the two others: beyond the 8000 that low stays under, and
    // short of the scene's 12000.
    EXPECT_GT(mediumFar, 8000);
    EXPECT_LT(mediumFar, 12000);

    GameSettings::graphicsPreset(GraphicsPreset::High);
    s.t.Frames(1);
    EXPECT_FLOAT_EQ(s.terrain->pixelError, 2) << "scaled from the scene's values, not from the last preset's";
    EXPECT_EQ(s.terrain->triangleBudget, 24000);
    EXPECT_FLOAT_EQ(s.chase->farClip, 12000);
    EXPECT_FLOAT_EQ(s.render.fog.start, 3000);
    EXPECT_FLOAT_EQ(s.render.fog.end, 11500);
    EXPECT_FLOAT_EQ(s.render.particleDensity, 1);
}

TEST(GameSettingsSystem, APhoneWithNothingStoredFliesItsFirstSceneOnTheLowPreset) {
    Scenery s;
    // Set before the first frame, because that is when the preset is chosen and applied.
    s.t->System<sf::InputSystem>().SetPlatform(sf::PlatformKind::Android);
    s.t.Frames(1);
    EXPECT_EQ(s.settings.appliedPreset(), GraphicsPreset::Low);
    EXPECT_LT(s.chase->farClip, 8000);
    // Applying a default must not store it, or it would later look like the player's own pick.
    EXPECT_FALSE(s.prefs.Store().HasKey(GameSettings::graphicsPresetKey)) << "a default, not a choice";
}

TEST(GameSettingsSystem, ARunsOwnPresetHoldsUntilThePlayerPicksOne) {
    Scenery s;
    s.settings.OverridePreset(GraphicsPreset::Low);
    s.t.Frames(2);
    EXPECT_EQ(s.settings.appliedPreset(), GraphicsPreset::Low) << "over the desktop's high";
    GameSettings::graphicsPreset(GraphicsPreset::Medium);
    s.t.Frames(1);
    EXPECT_EQ(s.settings.appliedPreset(), GraphicsPreset::Medium);
    // High is also the desktop's default. Picking it must still count, and the run's low preset
    // must not come back.
    GameSettings::graphicsPreset(GraphicsPreset::High);
    s.t.Frames(1);
    EXPECT_EQ(s.settings.appliedPreset(), GraphicsPreset::High);
}

TEST(GameSettingsSystem, ParticleDensityThinsRatesAndBurstsButABurstKeepsOneParticle) {
    // At density 0.5, a rate of 60 a second over one second gives 30 and a burst of 10 gives 5. A
    // burst of 1 would come to half a particle and is kept at 1, so that small effects do not
    // vanish.
    struct Case {
        float density;
        int rateParticles, burstParticles, tinyBurstParticles;
    } const cases[] = {{1.0f, 60, 10, 1}, {0.5f, 30, 5, 1}};
    for (const Case& c : cases) {
        sf::test::TestWorld t(0.1f);
        t->System<sf::Renderer>().settings().particleDensity = c.density;
        auto make = [&](float rate, int burst) {
            sf::SceneObject* o = t->CreateObject("Effect");
            // Kept inactive while it is configured, so that the effect starts with these values
            // and not with its defaults.
            o->SetActive(false);
            auto* effect = o->AddComponent<sf::ParticleEffect>();
            // A lifetime of 100 seconds means that no particle dies before the count, so the count
            // equals what was emitted.
            effect->main.startLifetime = sf::FloatRange(100);
            effect->main.looping = false;
            effect->main.duration = 1;
            effect->emission.rateOverTime = sf::FloatRange(rate);
            if (burst > 0) effect->emission.bursts.push_back({0, burst, 1, 0});
            o->SetActive(true);
            return effect;
        };
        sf::ParticleEffect* steady = make(60, 0);
        sf::ParticleEffect* burst = make(0, 10);
        sf::ParticleEffect* tiny = make(0, 1);
        // Half a second past the duration of 1, so emission is over for good, looping being off.
        t.Seconds(1.5f);
        // A steady rate is spread over steps of 0.1 seconds, so rounding may shift it by one;
        // bursts are compared exactly.
        EXPECT_NEAR(steady->particleCount(), c.rateParticles, 1) << c.density;
        EXPECT_EQ(burst->particleCount(), c.burstParticles) << c.density;
        EXPECT_EQ(tiny->particleCount(), c.tinyBurstParticles) << c.density;
    }
}

TEST(HudScale, TheInstrumentsGrowAndShrinkWithTheSettingOnTheNextFrame) {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t;
    t->System<sf::UiSystem>().SetScreenSize({1280, 720});
    sf::UiCanvas* canvas = sf::ui::CreateCanvas(t.world(), "HUDCanvas");
    canvas->SetScaleMode(sf::UiScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1280, 720});
    // Matching by height alone makes the factor 720 / 720 = 1 before the setting is applied, so
    // the factors read below are the HUD setting itself.
    canvas->SetMatchWidthOrHeight(1);
    auto* scale = canvas->object().AddComponent<HudScale>();
    t.Frames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(scale->appliedScale(), 1.0f);

    GameSettings::hudScale(1.25f);
    t.Frames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.25f);
    GameSettings::hudScale(0.8f);
    t.Frames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.8f);
    // At 0.8 the canvas covers 720 / 0.8 = 900 units of height: more layout units on the same
    // screen, hence smaller instruments.
    EXPECT_NEAR(canvas->overlaySize().y, 900, 0.01f) << "the same layout, drawn smaller";
}

}  // namespace
}  // namespace game

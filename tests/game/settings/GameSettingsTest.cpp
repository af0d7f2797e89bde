/*
 * Checks the stored side of the settings: defaults, keys, types, limits and how a stored choice
 * bends the player's controls. A table describes each setting by getter, setter and expected
 * values, so one loop can take them all from a fresh store through a write to a reopened one.
 * Later tests put odd values straight into the store, or change the platform, and look at what the
 * getters make of them. A scoped preference store in each test keeps what it writes away from the
 * others.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/Platform.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "game/settings/GameSettings.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// One setting as the store sees it: its key, what a fresh store reads, a value to set and
// what that value is stored as.
struct Setting {
    // Must be one of GameSettings::Keys(), and the storage manager must know it too.
    std::string_view key;
    // Getter and setter speak double whatever the setting's type, so that bools, ints, floats and
    // the preset enum pass through the same loops.
    std::function<double()> get;
    std::function<void(double)> set;
    double fresh;
    // Has to differ from `fresh`, or the check after the restart could not tell a kept value from
    // a default.
    double sample;
    // Carries the type as well as the value: 1.5f is stored as a float, 1 as an int.
    sf::PrefValue stored;
};

std::vector<Setting> Settings() {
    // The float samples 1.5, 0.25, 0.5 and 1.25 are exact in binary, so they come back unchanged
    // through float and can be compared as doubles. A sample like 0.1 would fail there. Switches
    // are stored as the ints 0 and 1.
    return {
        {GameSettings::controlModeKey, [] { return GameSettings::controlMode(); },
         [](double v) { GameSettings::controlMode(static_cast<int>(v)); }, 0, 1, 1},
        {GameSettings::invertPitchKey, [] { return GameSettings::invertPitch() ? 1.0 : 0.0; },
         [](double v) { GameSettings::invertPitch(v != 0); }, 0, 1, 1},
        {GameSettings::stickSensitivityKey, [] { return GameSettings::stickSensitivity(); },
         [](double v) { GameSettings::stickSensitivity(static_cast<float>(v)); }, 1, 1.5, 1.5f},
        {GameSettings::musicVolumeKey, [] { return GameSettings::musicVolume(); },
         [](double v) { GameSettings::musicVolume(static_cast<float>(v)); }, 1, 0.25, 0.25f},
        {GameSettings::effectsVolumeKey, [] { return GameSettings::effectsVolume(); },
         [](double v) { GameSettings::effectsVolume(static_cast<float>(v)); }, 1, 0.5, 0.5f},
        {GameSettings::hudScaleKey, [] { return GameSettings::hudScale(); },
         [](double v) { GameSettings::hudScale(static_cast<float>(v)); }, 1, 1.25, 1.25f},
        {GameSettings::frameCapKey, [] { return GameSettings::frameCap(); },
         [](double v) { GameSettings::frameCap(static_cast<int>(v)); }, 60, 30, 30},
        {GameSettings::graphicsPresetKey, [] { return static_cast<int>(GameSettings::graphicsPreset()); },
         [](double v) { GameSettings::graphicsPreset(static_cast<GraphicsPreset>(static_cast<int>(v))); }, 2, 1, 1},
    };
}

TEST(GameSettings, EachSettingReadsItsDefaultFreshAndIsKeptUnderItsOwnKeyAcrossARestart) {
    sf::test::ScopedPreferenceStore prefs;
    const std::vector<Setting> settings = Settings();
    // A setting added to GameSettings without a row in the table fails here instead of going
    // untested.
    ASSERT_EQ(settings.size(), GameSettings::Keys().size());
    for (const Setting& s : settings) {
        SCOPED_TRACE(std::string(s.key));
        EXPECT_DOUBLE_EQ(s.get(), s.fresh);
        // The prefs command knows each key's type and the value the game reads while it is absent.
        const StorageKey* known = StorageManager::FindKnownKey(s.key);
        // Stops the test when the key is unknown, since the next lines read through the pointer.
        ASSERT_NE(known, nullptr);
        EXPECT_EQ(sf::TypeOf(known->defaultValue), sf::TypeOf(s.stored));
        // The expected default takes the type of the stored sample: music volume's 1 becomes the
        // float 1.0, the frame cap's 60 an int. The preset is named apart, because its fresh value
        // depends on the platform while the known default is 2.
        EXPECT_EQ(known->defaultValue, s.key == GameSettings::graphicsPresetKey ? sf::PrefValue(2)
                                       : sf::TypeOf(s.stored) == sf::PrefType::Float
                                           ? sf::PrefValue(static_cast<float>(s.fresh))
                                           : sf::PrefValue(static_cast<int>(s.fresh)));
    }
    EXPECT_EQ(prefs.Store().Size(), 0u) << "reading writes nothing";

    for (const Setting& s : settings) {
        const std::size_t before = prefs.Store().Size();
        s.set(s.sample);
        // Growing by exactly one shows that the setter wrote a key of its own: sharing one with an
        // earlier setting would add none, and a side entry would add two.
        EXPECT_EQ(prefs.Store().Size(), before + 1) << s.key;
        EXPECT_EQ(prefs.Store().Get(s.key), s.stored) << s.key;
    }
    // Stands for the restart: the values read next must come from what was saved.
    prefs.Reopen();
    for (const Setting& s : settings) EXPECT_DOUBLE_EQ(s.get(), s.sample) << s.key;
}

TEST(GameSettings, ValuesAToolStoredOutOfRangeReadAsTheNearestAllowedOne) {
    // Numbers beyond a range are pulled to its end: sensitivity 9 reads as 2, HUD scale 0.1 as
    // 0.8, preset -1 as 0. A value of the wrong type, such as "loud", reads as the default. The
    // cap accepts certain values instead of a range: 45 reads as 60, but 0 is allowed and stays 0.
    struct Case {
        std::string_view key;
        sf::PrefValue stored;
        std::function<double()> get;
        double expected;
    } const cases[] = {
        {GameSettings::stickSensitivityKey, 9.0f, [] { return GameSettings::stickSensitivity(); }, 2.0},
        {GameSettings::stickSensitivityKey, 1, [] { return GameSettings::stickSensitivity(); }, 1.0},  // an int too
        {GameSettings::hudScaleKey, 0.1f, [] { return GameSettings::hudScale(); }, 0.8},
        {GameSettings::musicVolumeKey, -2.0f, [] { return GameSettings::musicVolume(); }, 0.0},
        {GameSettings::effectsVolumeKey, std::string("loud"), [] { return GameSettings::effectsVolume(); }, 1.0},
        {GameSettings::frameCapKey, 45, [] { return GameSettings::frameCap(); }, 60},
        {GameSettings::frameCapKey, 0, [] { return GameSettings::frameCap(); }, 0},
        {GameSettings::graphicsPresetKey, 7, [] { return static_cast<int>(GameSettings::graphicsPreset()); }, 2},
        {GameSettings::graphicsPresetKey, -1, [] { return static_cast<int>(GameSettings::graphicsPreset()); }, 0},
        {GameSettings::controlModeKey, 5, [] { return GameSettings::controlMode(); }, 1},
    };
    for (const Case& c : cases) {
        // A new store for each case, since several cases use the same key.
        sf::test::ScopedPreferenceStore prefs;
        prefs.Store().Set(c.key, c.stored);
        // The tolerance is for floats widened to double: 0.8f is not exactly 0.8.
        EXPECT_NEAR(c.get(), c.expected, 1e-6) << c.key << " stored as " << sf::PrefValueText(c.stored);
    }
}

TEST(GameSettings, BackgroundSoundIsOnUntilTheSoundKeyIsStoredAndFollowsItThen) {
    sf::test::ScopedPreferenceStore prefs;
    EXPECT_TRUE(GameSettings::backgroundSound()) << "no key: the scene's music plays";
    GameSettings::backgroundSound(false);
    // The switch is kept as the int 0 or 1 under "sound". Turning it on again stores a 1 and does
    // not remove the key.
    EXPECT_EQ(prefs.Store().Get("sound"), sf::PrefValue(0));
    EXPECT_FALSE(GameSettings::backgroundSound());
    GameSettings::backgroundSound(true);
    EXPECT_EQ(prefs.Store().Get("sound"), sf::PrefValue(1));
    EXPECT_TRUE(GameSettings::backgroundSound());
}

TEST(GameSettings, TheControlModeIsTheKeyTheGameStateObjectAndTheBattleRead) {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t;
    // A game-state object as constructed must already use the settings' key, or the two would read
    // different entries.
    EXPECT_EQ(PlayerPrefsManager().setting_name, GameSettings::controlModeKey);
    auto* state = t->CreateObject("PlayerPrefsManager")->AddComponent<PlayerPrefsManager>();
    // Checked in both directions: what the setting writes the object reads, and the other way
    // round.
    GameSettings::controlMode(1);
    EXPECT_EQ(state->GetControl(), 1);
    state->SetControl(0);
    EXPECT_EQ(GameSettings::controlMode(), 0);
    // A game-state object configured with another key is followed.
    state->setting_name = "controls_of_another_build";
    state->SetControl(1);
    EXPECT_EQ(GameSettings::controlMode(), 1);
    // The entry under the usual key keeps the 0 from before, so the 1 went under the object's new
    // key. The fallback of -1 would give away a missing entry.
    EXPECT_EQ(prefs.Store().GetInt(GameSettings::controlModeKey, -1), 0);
}

TEST(GameSettings, PhonesStartOnTheLowPresetAndTheDesktopOnHighUntilThePlayerPicks) {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t;
    // GameSettings takes no world as an argument, so this one is made current for its platform to
    // be the one consulted.
    t->MakeCurrent();
    sf::InputSystem& input = t->System<sf::InputSystem>();
    const struct {
        sf::PlatformKind platform;
        GraphicsPreset fresh;
    } cases[] = {{sf::PlatformKind::Desktop, GraphicsPreset::High},
                 {sf::PlatformKind::Android, GraphicsPreset::Low},
                 {sf::PlatformKind::IPhone, GraphicsPreset::Low}};
    for (const auto& c : cases) {
        // Clears the pick of the round before, which would otherwise hide this platform's default.
        prefs.Store().DeleteAll();
        input.SetPlatform(c.platform);
        EXPECT_EQ(GameSettings::graphicsPreset(), c.fresh) << sf::Platform::Name(c.platform);
        // Medium is no platform's default in this table, so reading it back can come from the pick
        // alone.
        GameSettings::graphicsPreset(GraphicsPreset::Medium);
        EXPECT_EQ(GameSettings::graphicsPreset(), GraphicsPreset::Medium) << "the player's pick wins";
    }
}

TEST(GameSettings, ThePlayersAxesFollowSensitivityWithinFullDeflectionAndPitchTurnsOverWhenInverted) {
    sf::test::ScopedPreferenceStore prefs;
    // With nothing stored the sensitivity is 1 and pitch is not inverted, so both axes pass
    // through unchanged.
    EXPECT_FLOAT_EQ(GameSettings::PlayerAxis(0.4f), 0.4f);
    EXPECT_FLOAT_EQ(GameSettings::PlayerPitch(-0.4f), -0.4f);
    GameSettings::stickSensitivity(1.5f);
    // 0.4 x 1.5 = 0.6 is within range, while -0.9 x 1.5 = -1.35 is cut to -1.
    EXPECT_FLOAT_EQ(GameSettings::PlayerAxis(0.4f), 0.6f);
    EXPECT_FLOAT_EQ(GameSettings::PlayerAxis(-0.9f), -1.0f) << "never past full deflection";
    GameSettings::invertPitch(true);
    // Sensitivity still applies when pitch is inverted: 0.4 x 1.5 = 0.6, then the sign turns.
    EXPECT_FLOAT_EQ(GameSettings::PlayerPitch(0.4f), -0.6f);
    EXPECT_FLOAT_EQ(GameSettings::PlayerAxis(0.4f), 0.6f) << "only pitch turns over";
}

}  // namespace
}  // namespace game

// The background themes as a player hears them: each a seamless stereo loop with headroom,
// the hangar's playing on the menu through the music group and silenced by the background
// sound switch, the battle's started by the pause panel and paused again on resume, and
// nothing made at all when the game runs without sound.
#include "content/audio/BackgroundMusic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string_view>
#include <thread>

#include "content/battle/BattleCore.h"
#include "content/menu/MenuScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiToggle.h"
#include "game/missions/GameplaySoundManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/StorageManager.h"
#include "game/settings/GameSettings.h"
#include "support/AudioRig.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content {
namespace {

using sf::test::AudioRig;
using sf::test::Channel;

sf::SceneObject* Descendant(sf::SceneObject& root, std::string_view name) {
    for (sf::Transform* child : root.transform().children()) {
        if (child->object().name() == name) return &child->object();
        if (sf::SceneObject* found = Descendant(child->object(), name)) return found;
    }
    return nullptr;
}

// Steps the rig until the theme on `music` is made: a worker makes it, in its own time, so
// the wait is a real one (at most ten seconds).
bool WaitForTheme(AudioRig& rig, const sf::AudioSource& music) {
    auto* theme = music.GetComponent<BackgroundMusic>();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (theme && !theme->ready() && std::chrono::steady_clock::now() < until) {
        rig.Run(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return theme && theme->ready();
}

TEST(MusicThemes, EachIsASeamlessStereoLoopWithHeadroom) {
    for (Sound sound : {Sound::HangarTheme, Sound::BattleTheme}) {
        SCOPED_TRACE(SoundLibrary::Info(sound).name);
        EXPECT_TRUE(SoundLibrary::Info(sound).loops);
        auto clip = SoundLibrary::Get(sound);
        ASSERT_TRUE(clip);
        ASSERT_EQ(clip->channels(), 2);
        EXPECT_GE(clip->length(), 16.0f);
        EXPECT_LE(clip->length(), 32.0f);
        const auto left = Channel(*clip, 0), right = Channel(*clip, 1);
        for (const auto* channel : {&left, &right}) {
            // Played from the end into the start there is no step beyond an ordinary sample's.
            EXPECT_LT(std::fabs(channel->back() - channel->front()), 0.02f);
            const auto seam = sf::test::MeasureSeam(*channel, 32);
            EXPECT_LE(seam.seam, seam.typical);
            EXPECT_LE(sf::test::Peak(*channel), 0.9f) << "headroom: nothing near full scale";
            EXPECT_GT(sf::test::Rms(*channel), 0.08) << "a theme, not a murmur";
            // Never silent for long: every second has something in it.
            for (double level : sf::test::WindowRms(*channel, static_cast<std::size_t>(clip->sampleRate())))
                EXPECT_GT(level, 0.05);
        }
        // Stereo that is more than one channel copied: the two sides differ audibly.
        std::vector<float> side(left.size());
        for (std::size_t i = 0; i < left.size(); ++i) side[i] = left[i] - right[i];
        EXPECT_GT(sf::test::Rms(side), 0.1 * sf::test::Rms(left));
    }
}

TEST(MusicThemes, TheMenuPlaysTheHangarThemeOnTheMusicGroupUntilTheSoundSwitchGoesOff) {
    sf::test::ScopedPreferenceStore prefs;
    game::StorageManager::gameOpenFirstTime(1);
    AudioRig rig;
    ASSERT_TRUE(rig.opened);
    rig.world().RegisterScene(menu::kSceneName, menu::BuildMenuScene);
    ASSERT_TRUE(rig.world().LoadSceneNow(menu::kSceneName));
    sf::SceneObject* musicObject = rig.world().Find("MenuMusic");
    ASSERT_NE(musicObject, nullptr);
    auto* music = musicObject->GetComponent<sf::AudioSource>();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(WaitForTheme(rig, *music));
    EXPECT_EQ(music->clip->name(), "HangarTheme");
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->mixerGroup, sf::MixerGroup::Music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(AudioRig::Loudness(rig.Run(1.0f), 0), 0.02) << "the theme is heard";
    EXPECT_GT(AudioRig::Loudness(rig.Run(1.0f), 1), 0.02);

    // The music group's volume decides, the effects' does not.
    rig.audio().SetGroupVolume(sf::MixerGroup::Effects, 0.0f);
    EXPECT_GT(AudioRig::Loudness(rig.Run(0.5f), 0), 0.02);
    rig.audio().SetGroupVolume(sf::MixerGroup::Effects, 1.0f);
    rig.audio().SetGroupVolume(sf::MixerGroup::Music, 0.0f);
    rig.Run(0.1f);  // the mixer ramps
    EXPECT_LT(AudioRig::Loudness(rig.Run(0.5f), 0), 1e-4);
    rig.audio().SetGroupVolume(sf::MixerGroup::Music, 1.0f);

    // The settings screen's switch, as the player flips it.
    sf::SceneObject* canvas = rig.world().Find("MenuCanvas");
    ASSERT_NE(canvas, nullptr);
    sf::SceneObject* settingsButton = Descendant(*canvas, "SettingsButton");
    ASSERT_NE(settingsButton, nullptr);
    settingsButton->GetComponent<sf::UiButton>()->onClick.Invoke();
    rig.Run(0.1f);
    sf::SceneObject* toggleObject = Descendant(*canvas, "SoundToggle");
    ASSERT_NE(toggleObject, nullptr);
    auto* toggle = toggleObject->GetComponent<sf::UiToggle>();
    ASSERT_NE(toggle, nullptr);
    toggle->SetIsOn(false);
    rig.Run(0.1f);
    EXPECT_FALSE(musicObject->activeSelf());
    EXPECT_FALSE(game::GameSettings::backgroundSound());
    EXPECT_LT(sf::test::Peak(rig.Run(0.5f)), 1e-4f) << "switched off, nothing plays";

    toggle->SetIsOn(true);
    rig.Run(0.1f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(AudioRig::Loudness(rig.Run(0.5f), 0), 0.02) << "and back on it plays again";

    // A player who left it off meets a silent menu next time.
    game::GameSettings::backgroundSound(false);
    ASSERT_TRUE(rig.world().LoadSceneNow(menu::kSceneName));
    const auto themes = rig.world().FindObjectsOfType<BackgroundMusic>(true);
    ASSERT_EQ(themes.size(), 1u);
    EXPECT_FALSE(themes[0]->object().activeSelf());
    rig.Run(0.2f);
    EXPECT_LT(sf::test::Peak(rig.Run(0.5f)), 1e-4f);
}

TEST(MusicThemes, ARunWithoutSoundMakesNoMusic) {
    sf::test::ScopedPreferenceStore prefs;
    game::StorageManager::gameOpenFirstTime(1);
    sf::test::TestWorld t(1.0f / 60.0f);
    t->System<sf::AudioSystem>().OpenSilent();
    t->RegisterScene(menu::kSceneName, menu::BuildMenuScene);
    ASSERT_TRUE(t->LoadSceneNow(menu::kSceneName));
    t.Frames(30);
    sf::SceneObject* musicObject = t->Find("MenuMusic");
    ASSERT_NE(musicObject, nullptr);
    auto* music = musicObject->GetComponent<sf::AudioSource>();
    EXPECT_EQ(music->clip, nullptr);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(musicObject->GetComponent<BackgroundMusic>()->ready());
}

TEST(MusicThemes, TheBattleThemePlaysWithThePausePanelAndPausesOnResume) {
    sf::test::ScopedPreferenceStore prefs;
    game::StorageManager::gameOpenFirstTime(1);
    AudioRig rig;
    ASSERT_TRUE(rig.opened);
    BattleCoreSpec spec;
    spec.start = {0, 1500, 0};
    spec.area.width = spec.area.length = 20000;
    BattleCore core = BuildBattleCore(rig.world(), spec);
    sf::AudioSource* music = core.gameManager->BGSound.get();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(core.flow.sound, nullptr);
    EXPECT_EQ(core.flow.sound->BGSound.get(), music) << "the game manager and the sound manager share it";
    EXPECT_EQ(music->mixerGroup, sf::MixerGroup::Music);
    ASSERT_TRUE(WaitForTheme(rig, *music));
    EXPECT_EQ(music->clip->name(), "BattleTheme");
    EXPECT_FALSE(music->isPlaying()) << "the flight itself has no music";

    rig.Run(4.0f);  // the briefing
    ASSERT_TRUE(core.flow.pauseButton->object().activeInHierarchy());
    core.flow.pauseButton->onClick.Invoke();
    rig.Run(0.1f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(music->isPaused());
    EXPECT_GT(AudioRig::Loudness(rig.Run(1.0f), 0), 0.02) << "the pause panel has its music";
    const float heard = music->time();
    EXPECT_GT(heard, 0.9f);

    core.flow.resumeButton->onClick.Invoke();
    rig.Run(0.1f);
    EXPECT_TRUE(music->isPaused());
    const float held = music->time();
    rig.Run(0.5f);
    EXPECT_FLOAT_EQ(music->time(), held) << "paused, not running on unheard";

    // The next pause goes on where the last one left off.
    core.flow.pauseButton->onClick.Invoke();
    rig.Run(0.2f);
    EXPECT_FALSE(music->isPaused());
    EXPECT_GT(music->time(), held);
    sf::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace content

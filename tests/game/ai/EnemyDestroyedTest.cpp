/*
 * Checks a banner that appears on request, hides itself after a set time and may play a sound.
 * Each test builds a small UI world with a panel and the component driving it, calls ShowUI, and
 * advances time by frames or seconds before reading the panel's active flag or the audio source. A
 * request is followed by one frame before its effect is checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/ai/EnemyDestroyed.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace game {
namespace {

struct Banner {
    sf::test::UiWorld w;
    sf::UiRect* panel = nullptr;
    EnemyDestroyed* banner = nullptr;

    explicit Banner(bool withSound = false) {
        // No sound card: playback time still passes, which is all the checks need.
        if (withSound) w.t->System<sf::AudioSystem>().OpenDevice("skyfire test: no such sound card");
        panel = sf::ui::CreateElement(w.root(), "destroyed")->GetComponent<sf::UiRect>();
        sf::SceneObject* holder = w.world().CreateObject("EnemyDestroyed");
        // Kept inactive while the fields are filled in, so the component first becomes active with
        // its panel and clip in place.
        holder->SetActive(false);
        banner = holder->AddComponent<EnemyDestroyed>();
        banner->UIPanel = panel;
        if (withSound) banner->soundEffect = sf::AudioClip::FromFloats("boom", 1, 48000, std::vector<float>(48000, 0.5f));
        holder->SetActive(true);
    }
    bool Shown() const { return panel->object().activeSelf(); }
};

TEST(EnemyDestroyed, TheBannerIsHiddenUntilAskedAndShowsForMaxShowTimeAfterTheLastRequest) {
    Banner b;
    EXPECT_FALSE(b.Shown()) << "hidden when created";
    b.w.t.Seconds(1);
    EXPECT_FALSE(b.Shown()) << "nothing asked for it";

    b.banner->ShowUI();
    b.w.Frame();
    EXPECT_TRUE(b.Shown());
    b.w.t.Seconds(2);
    EXPECT_TRUE(b.Shown());
    b.banner->ShowUI();  // a second kill while it shows
    b.w.Frame();
    // By now over 4.5 s have passed since the first request but only about 2.5 s since the second,
    // so a timer that ignored the second would have hidden the panel.
    b.w.t.Seconds(2.5f);
    EXPECT_TRUE(b.Shown()) << "the time starts again from the last request";
    b.w.t.Seconds(0.6f);
    EXPECT_FALSE(b.Shown()) << "3 s after the last request";
    b.w.t.Seconds(5);
    EXPECT_FALSE(b.Shown());

    // The limit can be changed between showings: 0.6 s is now enough to hide the panel.
    b.banner->maxShowTime = 0.5f;
    b.banner->ShowUI();
    b.w.Frame();
    EXPECT_TRUE(b.Shown());
    b.w.t.Seconds(0.6f);
    EXPECT_FALSE(b.Shown());
}

TEST(EnemyDestroyed, ItsSoundIsAFlatOneShotThatWaitsForTheBanner) {
    Banner silent;
    EXPECT_EQ(silent.banner->audioSource(), nullptr) << "no clip, no source";
    silent.banner->ShowUI();
    silent.w.Frame();
    EXPECT_TRUE(silent.Shown()) << "the banner needs no sound";

    Banner loud(true);
    sf::AudioSource* source = loud.banner->audioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, loud.banner->soundEffect);
    EXPECT_FALSE(source->playOnEnable);
    EXPECT_FALSE(source->loop);
    EXPECT_EQ(source->spatialBlend, 0.0f);
    EXPECT_EQ(source->dopplerLevel, 0.0f);
    loud.w.t.Seconds(0.5f);
    EXPECT_FALSE(source->isPlaying()) << "silent until asked";
    loud.banner->ShowUI();
    loud.w.Frame();
    EXPECT_TRUE(source->isPlaying()) << "with the banner";
    // The clip lasts one second, so it is still playing a frame later; a restart would have thrown
    // the position back instead of letting it grow.
    const float started = source->time();
    loud.banner->ShowUI();
    loud.w.Frame();
    EXPECT_GT(source->time(), started) << "a playing sound is not restarted by a second request";
}

}  // namespace
}  // namespace game

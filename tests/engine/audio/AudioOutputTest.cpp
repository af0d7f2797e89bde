// Opening the output: a sound card, the loopback device, or none at all.
#include <gtest/gtest.h>

#include "support/AudioRig.h"

namespace sf {

namespace {
constexpr const char* kSilentLine = "No sound device could be opened: the game runs without sound";
}

TEST(AudioOutput, WithoutASoundCardTheGameRunsSilentSaysSoOnceAndSourcesStillWork) {
    test::TestWorld tw;
    AudioSystem& audio = tw->System<AudioSystem>();
    // No device has this name, so the open fails; the system then runs silent, with play state and
    // time kept by the sources without any voices.
    EXPECT_FALSE(audio.OpenDevice("skyfire test: no such sound card"));
    EXPECT_TRUE(audio.isSilent());
    EXPECT_EQ(audio.output(), AudioOutput::None);

    SceneObject* object = tw->CreateObject("Gun");
    auto* gun = object->AddComponent<AudioSource>();
    gun->clip = test::SineClip(441.0, 0.5f);
    gun->spatialBlend = 1.0f;
    gun->Play();
    gun->PlayOneShot(test::SineClip(441.0, 0.2f));
    EXPECT_TRUE(gun->isPlaying());
    EXPECT_FALSE(gun->hasVoice());
    tw.Seconds(0.3f);
    EXPECT_NEAR(gun->time(), 0.3f, 0.02f);  // silent time still passes
    gun->Pause();
    tw.Seconds(0.5f);
    EXPECT_TRUE(gun->isPlaying());
    gun->UnPause();
    tw.Seconds(0.3f);
    EXPECT_FALSE(gun->isPlaying());  // 0.5 s of clip heard in 0.6 s of playing time
    gun->loop = true;
    gun->Play();
    tw.Seconds(1.2f);
    EXPECT_TRUE(gun->isPlaying());
    // Played afresh for 1.2 s: two rounds of the 0.5 s clip take 1.0, which leaves 0.2.
    EXPECT_NEAR(gun->time(), 0.2f, 0.02f);  // looped round twice
    // With no output these calls have no voices to hold; they come in pairs, so each hold is
    // lifted again.
    audio.PauseAll();
    audio.ResumeAll();
    audio.SetFocusPaused(true);
    audio.SetFocusPaused(false);
    gun->Stop();
    EXPECT_FALSE(gun->isPlaying());
    // Rendering without an output still returns a full buffer: 16 frames of two channels are 32
    // samples.
    EXPECT_TRUE(audio.Render(16).size() == 32);

    // Another source, another failed open: still the one line.
    object->AddComponent<AudioSource>()->PlayOneShot(gun->clip);
    audio.OpenDevice("skyfire test: still no sound card");
    tw.Frames(3);
    EXPECT_EQ(tw.log().Count(LogLevel::Warning, kSilentLine), 1);
    // This count takes in warnings of any wording, so a differently phrased repeat would fail too.
    EXPECT_EQ(tw.log().CountAtLeast(LogLevel::Warning), 1);
}

TEST(AudioOutput, TheFirstSourceOpensTheDefaultDevice) {
    // The tests run OpenAL's null driver, so the default device opens without a sound card.
    test::TestWorld tw;
    AudioSystem& audio = tw->System<AudioSystem>();
    // Nothing is opened until a source exists; adding the component below is what opens the device
    // and creates the voices.
    EXPECT_EQ(audio.output(), AudioOutput::None);
    auto* source = tw->CreateObject("Engine")->AddComponent<AudioSource>();
    EXPECT_EQ(audio.output(), AudioOutput::Device);
    EXPECT_GT(audio.voiceCount(), 0);
    source->clip = test::SineClip(441.0, 1.0f);
    source->Play();
    EXPECT_TRUE(source->hasVoice());
    EXPECT_EQ(tw.log().CountAtLeast(LogLevel::Warning), 0);
}

TEST(AudioOutput, SilentOnPurposeSaysNothing) {
    test::TestWorld tw;
    AudioSystem& audio = tw->System<AudioSystem>();
    // Must come before the first source, which would otherwise open the default device.
    audio.OpenSilent();
    auto* source = tw->CreateObject("Engine")->AddComponent<AudioSource>();
    EXPECT_TRUE(audio.isSilent());
    source->clip = test::SineClip(441.0, 1.0f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(tw.log().CountAtLeast(LogLevel::Warning), 0);
}

TEST(AudioOutput, OpeningAnotherOutputCarriesOnWhatPlays) {
    test::AudioRig rig;
    auto* source = rig.Source(test::SineClip(441.0, 2.0f), {0, 0, 0}, 0.0f);
    rig.Run(0.5f);
    const float before = source->time();
    // The source loses its voice here but not its playback; the next open gives it a new voice
    // that goes on from the time it had reached.
    rig.audio().OpenSilent();
    EXPECT_FALSE(source->hasVoice());
    rig.audio().OpenLoopback(test::AudioRig::Rate);
    EXPECT_TRUE(source->hasVoice());
    EXPECT_NEAR(source->time(), before, 0.02f);
    EXPECT_GT(test::AudioRig::Loudness(rig.Run(0.2f), 0), 0.05);
}

TEST(AudioOutput, ListenerIsTheLatestEnabledAndFallsBackWhenItGoes) {
    test::AudioRig rig;
    AudioListener* first = rig.Listener({0, 0, 0});
    AudioListener* second = rig.Listener({0, 0, 0}, math::Euler({0, 180, 0}));  // facing back
    EXPECT_EQ(rig.audio().listener(), second);
    rig.Source(test::SineClip(441.0, 1.0f), {10, 0, 0});
    auto out = rig.Run(0.1f);
    EXPECT_GT(test::AudioRig::Loudness(out, 0), 2.0 * test::AudioRig::Loudness(out, 1));  // +x is its left
    second->SetEnabled(false);
    // The first listener faces the other way, so the louder channel must swap below, which shows
    // that the mixer follows the fallback and not just the listener() getter.
    EXPECT_EQ(rig.audio().listener(), first);
    out = rig.Run(0.1f);
    EXPECT_GT(test::AudioRig::Loudness(out, 1), 2.0 * test::AudioRig::Loudness(out, 0));
}

// Two copies of one template are set against each other: the settings must match the template,
// while stopping one copy must leave the other playing.
TEST(AudioOutput, CopiesOfATemplateCarryTheSettingsButNotThePlayback) {
    test::AudioRig rig;
    SceneObject* missile = rig.world().CreateTemplate("Missile");
    auto* loop = missile->AddComponent<AudioSource>();
    loop->clip = test::SineClip(441.0, 1.0f);
    loop->loop = true;
    loop->volume = 0.7f;
    loop->spatialBlend = 1.0f;
    loop->minDistance = 25.0f;
    loop->maxDistance = 500.0f;
    loop->dopplerLevel = 0.0f;
    loop->mixerGroup = MixerGroup::Effects;
    SceneObject* a = rig.world().Instantiate(*missile);
    SceneObject* b = rig.world().Instantiate(*missile);
    auto* sa = a->GetComponent<AudioSource>();
    auto* sb = b->GetComponent<AudioSource>();
    EXPECT_TRUE(sa->isPlaying());  // play on enable
    EXPECT_FLOAT_EQ(sa->volume, 0.7f);
    EXPECT_FLOAT_EQ(sa->minDistance, 25.0f);
    sa->Stop();
    EXPECT_FALSE(sa->isPlaying());
    EXPECT_TRUE(sb->isPlaying());
    // Three sources exist, the template's and two copies; the template's does not count as playing
    // and one copy was stopped, which leaves one.
    EXPECT_EQ(rig.audio().playingCount(), 1);
}

}  // namespace sf

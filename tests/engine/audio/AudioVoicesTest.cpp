// Who gets one of the device's limited voices, and what happens to the sounds that do not.
#include <gtest/gtest.h>

#include "support/AudioRig.h"

namespace sf {
using test::AudioRig;

namespace {
// One second long, which outlasts the 0.05 to 0.5 s runs below, so a sound without a voice has not
// simply ended.
const auto kTone = test::SineClip(441.0, 1.0f);
}

TEST(AudioVoices, TheLoudestSoundsGetTheVoicesAndTheRestKeepPlaying) {
    AudioRig rig;
    rig.audio().SetMaxVoices(4);
    rig.Listener({0, 0, 0});
    std::vector<AudioSource*> sources;
    // Distances run from 10 to 80, so the first four sources are the nearest and loudest, and
    // index i < 4 names the expected voice holders.
    for (int i = 0; i < 8; ++i) sources.push_back(rig.Source(kTone, {0, 0, 10.0f + 10.0f * i}));
    rig.Run(0.05f);
    EXPECT_EQ(rig.audio().voicesInUse(), 4);
    EXPECT_EQ(rig.audio().playingCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(sources[i]->isPlaying()) << i;
        EXPECT_EQ(sources[i]->hasVoice(), i < 4) << i;
    }
    // The farthest one comes close: it takes the voice of the quietest that has one.
    sources[7]->transform().SetPosition({0, 0, 2});
    rig.Run(0.05f);
    EXPECT_TRUE(sources[7]->hasVoice());
    // The voices were held at distances 10, 20, 30 and 40. The source at 40 was the quietest of
    // them, so it loses its voice to the one now at 2.
    EXPECT_FALSE(sources[3]->hasVoice());
    EXPECT_EQ(rig.audio().voicesInUse(), 4);
}

TEST(AudioVoices, PriorityComesBeforeLoudness) {
    AudioRig rig;
    rig.audio().SetMaxVoices(2);
    rig.Listener({0, 0, 0});
    AudioSource* nearA = rig.Source(kTone, {0, 0, 2});
    AudioSource* nearB = rig.Source(kTone, {0, 0, 3});
    // Created with false and started by hand, so that priority 0 is in place before Play.
    AudioSource* farButImportant = rig.Source(kTone, {0, 0, 90}, 1.0f, false);
    farButImportant->priority = 0;
    farButImportant->Play();
    rig.Run(0.05f);
    // One of the two voices goes to the source at 90 through its priority; loudness decides the
    // other, between distances 2 and 3.
    EXPECT_TRUE(farButImportant->hasVoice());
    EXPECT_TRUE(nearA->hasVoice());
    EXPECT_FALSE(nearB->hasVoice());
}

TEST(AudioVoices, AmongEqualSoundsTheOldestGivesWay) {
    AudioRig rig;
    rig.audio().SetMaxVoices(3);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 4; ++i) {
        sources.push_back(rig.Source(kTone, {0, 0, 0}, 0.0f));
        // Clip, position and settings are the same for the four sources. Running a frame after
        // each start makes age the one difference between them.
        rig.Run(1.0f / 60.0f);
    }
    EXPECT_FALSE(sources[0]->hasVoice());
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(sources[i]->hasVoice()) << i;
}

TEST(AudioVoices, ASoundWithoutAVoiceKeepsTimeAndResumesThereWhenOneFrees) {
    AudioRig rig;
    rig.audio().SetMaxVoices(1);
    rig.Listener({0, 0, 0});
    AudioSource* loud = rig.Source(kTone, {0, 0, 1});
    AudioSource* waiting = rig.Source(test::SineClip(441.0, 2.0f), {0, 0, 20});
    rig.Run(0.5f);
    EXPECT_FALSE(waiting->hasVoice());
    EXPECT_NEAR(waiting->time(), 0.5f, 0.02f);
    loud->Stop();
    rig.Run(0.25f);
    EXPECT_TRUE(waiting->hasVoice());
    // 0.5 s without a voice plus 0.25 s after the stop gives 0.75; a sound restarted on getting
    // its voice would read about 0.25.
    EXPECT_NEAR(waiting->time(), 0.75f, 0.03f);
    // A one-shot that never got a voice still ends after its length.
    AudioSource* blocker = rig.Source(kTone, {0, 0, 1});
    blocker->priority = 0;
    blocker->Play();
    waiting->PlayOneShot(test::SineClip(441.0, 0.2f), 0.1f);
    EXPECT_TRUE(waiting->isPlaying());
    // The source's own 2 s clip would keep isPlaying() true to the end of the test. Stopping it
    // leaves the new 0.2 s one-shot alone to be judged: running after 0.1 s, over after 0.3 s.
    waiting->Stop();
    waiting->PlayOneShot(test::SineClip(441.0, 0.2f), 0.1f);
    rig.Run(0.1f);
    EXPECT_TRUE(waiting->isPlaying());
    rig.Run(0.2f);
    EXPECT_FALSE(waiting->isPlaying());
}

TEST(AudioVoices, ABattleOfMoreSoundsThanTheDeviceHasSourcesStillPlaysEveryOne) {
    AudioRig rig;
    rig.audio().SetMaxVoices(1000);  // more than OpenAL offers: capped at what it gives
    EXPECT_GT(rig.audio().voiceCount(), 0);
    EXPECT_LE(rig.audio().voiceCount(), 256);
    rig.Listener({0, 0, 0});
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 400; ++i) {
        // Spreads the 400 sources over a 20 by 20 grid, x from -10 to 9 and z from 0 to 19.
        sources.push_back(rig.Source(kTone, {static_cast<float>(i % 20) - 10.0f, 0, static_cast<float>(i / 20)}));
        sources.back()->PlayOneShot(kTone, 0.5f);
    }
    const auto out = rig.Run(0.1f);
    EXPECT_EQ(rig.audio().voicesInUse(), rig.audio().voiceCount());
    // Each source plays its clip and a one-shot on top, so 400 sources make 800 sounds, with or
    // without a voice.
    EXPECT_EQ(rig.audio().playingCount(), 800);
    for (AudioSource* s : sources) ASSERT_TRUE(s->isPlaying());
    EXPECT_GT(AudioRig::Loudness(out, 0), 0.01);
}

}  // namespace sf

// What the player hears, through the loopback device.
#include <gtest/gtest.h>

#include "support/AudioRig.h"

namespace sf {
using test::AudioRig;

namespace {
const auto kTone = test::SineClip(441.0, 1.0f);
}

TEST(AudioPlayback, PositionedSoundIsLouderOnItsSide) {
    struct Case {
        const char* what;
        Quat listenerRotation;
        Vec3 sourcePosition;
        // Also the channel index in the output, so 1 - louder is the other side.
        int louder;  // 0 left, 1 right
    };
    const Case cases[] = {
        {"to the right", math::Identity, {10, 0, 0}, 1},
        {"to the left", math::Identity, {-10, 0, 0}, 0},
        {"ahead and right", math::Identity, {5, 0, 10}, 1},
        // A listener turned to face +x has world -z on its right.
        {"right of a turned listener", math::Euler({0, 90, 0}), {0, 0, -10}, 1},
        {"left of a turned listener", math::Euler({0, 90, 0}), {0, 0, 10}, 0},
    };
    for (const auto& c : cases) {
        AudioRig rig;
        ASSERT_TRUE(rig.opened);
        rig.Listener({0, 0, 0}, c.listenerRotation);
        rig.Source(kTone, c.sourcePosition);
        const auto out = rig.Run(0.2f);
        const double louder = AudioRig::Loudness(out, c.louder);
        const double quieter = AudioRig::Loudness(out, 1 - c.louder);
        // A floor is needed beside the ratio: two nearly silent channels could meet the ratio by
        // noise alone.
        EXPECT_GT(louder, 0.005) << c.what;
        EXPECT_GT(louder, 2.0 * quieter) << c.what;
    }
}

TEST(AudioPlayback, FlatSoundIsCentredWhereverItIsAndBlendMixesBetween) {
    // Ratio right / left for a source 10 m to the right, by spatial blend.
    auto ratio = [](float blend, double* level) {
        AudioRig rig;
        rig.Listener({0, 0, 0});
        rig.Source(kTone, {10, 0, 0}, blend);
        const auto out = rig.Run(0.2f);
        if (level) *level = AudioRig::Loudness(out, 1);
        // The lower bound on the divisor keeps the ratio finite when the left channel is silent.
        return AudioRig::Loudness(out, 1) / std::max(AudioRig::Loudness(out, 0), 1e-9);
    };
    double flatLevel = 0, blendLevel = 0, placedLevel = 0;
    const double flat = ratio(0.0f, &flatLevel);
    const double half = ratio(0.5f, &blendLevel);
    const double placed = ratio(1.0f, &placedLevel);
    EXPECT_NEAR(flat, 1.0, 0.01);
    EXPECT_GT(half, 1.5);
    EXPECT_GT(placed, 2.0 * half);
    // A flat sound takes no distance loss; a placed one at 10 m (min 1) takes a tenth.
    EXPECT_GT(flatLevel, blendLevel);
    EXPECT_GT(blendLevel, placedLevel);
}

TEST(AudioPlayback, SourcesFollowTheirObjectFromFrameToFrame) {
    AudioRig rig;
    rig.Listener({0, 0, 0});
    AudioSource* source = rig.Source(kTone, {-10, 0, 0});
    // Without this the 20 m move could also bend the pitch, since velocity is taken from the
    // change of position.
    source->dopplerLevel = 0.0f;
    const auto left = rig.Run(0.1f);
    source->transform().SetPosition({10, 0, 0});
    rig.Run(0.05f);  // the move reaches the mixer after the frame
    const auto right = rig.Run(0.1f);
    EXPECT_GT(AudioRig::Loudness(left, 0), 2.0 * AudioRig::Loudness(left, 1));
    EXPECT_GT(AudioRig::Loudness(right, 1), 2.0 * AudioRig::Loudness(right, 0));
}

TEST(AudioPlayback, PitchScalesTheFrequency) {
    for (float pitch : {0.5f, 1.0f, 2.0f}) {
        AudioRig rig;
        AudioSource* source = rig.Source(kTone, {0, 0, 0}, 0.0f, false);
        source->pitch = pitch;
        source->Play();
        const auto out = rig.Run(0.5f);
        // The first 2400 frames are skipped, so the start of the sound does not disturb the count
        // of crossings.
        const double hz = test::ZeroCrossingHz(test::Channel(out, 2, 0, 2400), AudioRig::Rate);
        EXPECT_NEAR(hz, 441.0 * pitch, 441.0 * pitch * 0.01) << "pitch " << pitch;
    }
}

TEST(AudioPlayback, LoudnessIsVolumeTimesGroupTimesMaster) {
    struct Case {
        float volume, group, master, expected;
    };
    const Case cases[] = {
        {0.5f, 1.0f, 1.0f, 0.5f},
        {1.0f, 0.5f, 1.0f, 0.5f},
        {1.0f, 1.0f, 0.25f, 0.25f},
        {0.5f, 0.5f, 0.5f, 0.125f},
        {0.0f, 1.0f, 1.0f, 0.0f},
    };
    // Loudness at full settings is the yardstick: dividing by it cancels the clip's own amplitude,
    // so the cases can be stated as plain gains. The block ends its rig before the cases start.
    double full = 0.0;
    {
        AudioRig rig;
        rig.Source(kTone, {0, 0, 0}, 0.0f);
        full = AudioRig::Loudness(rig.Run(0.3f), 0);
    }
    ASSERT_GT(full, 0.05);
    for (const auto& c : cases) {
        AudioRig rig;
        AudioSource* source = rig.Source(kTone, {0, 0, 0}, 0.0f, false);
        source->volume = c.volume;
        source->mixerGroup = MixerGroup::Music;
        rig.audio().SetGroupVolume(MixerGroup::Music, c.group);
        rig.audio().SetGroupVolume(MixerGroup::Effects, 0.1f);  // another group's volume changes nothing
        rig.audio().SetMasterVolume(c.master);
        source->Play();
        const double level = AudioRig::Loudness(rig.Run(0.3f), 0);
        // The three gains multiply: 0.5 * 0.5 * 0.5 = 0.125, and a single zero gives silence.
        EXPECT_NEAR(level / full, c.expected, 0.01) << c.volume << " " << c.group << " " << c.master;
    }
}

TEST(AudioPlayback, FarSoundsAreQuieterThanNearOnes) {
    auto level = [](float distance, AudioRolloff rolloff) {
        AudioRig rig;
        rig.Listener({0, 0, 0});
        AudioSource* source = rig.Source(kTone, {0, 0, distance}, 1.0f, false);
        source->minDistance = 5.0f;
        source->maxDistance = 50.0f;
        source->rolloff = rolloff;
        source->Play();
        return AudioRig::Loudness(rig.Run(0.2f), 0);
    };
    const double atMin = level(5.0f, AudioRolloff::Logarithmic);
    const double beyondMax = level(80.0f, AudioRolloff::Logarithmic);
    EXPECT_GT(atMin, 0.05);
    // The gain is the minimum over the distance, with the distance held at 50 m: 5 / 50 = 0.1, not
    // 5 / 80.
    EXPECT_NEAR(beyondMax / atMin, 5.0 / 50.0, 0.01);  // the logarithmic curve holds from the maximum on
    EXPECT_LT(level(80.0f, AudioRolloff::Linear), 1e-4);
    // Linear rolloff runs from full at 5 m to nothing at 50 m: (50 - 27.5) / (50 - 5) = 0.5.
    // Dividing by the logarithmic level works because both curves are at full gain at the minimum.
    EXPECT_NEAR(level(27.5f, AudioRolloff::Linear) / atMin, 0.5, 0.02);
}

TEST(AudioPlayback, DopplerShiftsTheToneOfAMovingSource) {
    // A source 200 m ahead flies at the listener at 60 m/s for half a second.
    auto heard = [](float dopplerLevel) {
        AudioRig rig;
        rig.Listener({0, 0, 0});
        AudioSource* source = rig.Source(kTone, {0, 0, 200}, 1.0f);
        source->dopplerLevel = dopplerLevel;
        source->maxDistance = 1000.0f;
        std::vector<float> out;
        for (int frame = 0; frame < 30; ++frame) {
            source->transform().Translate({0, 0, -1.0f}, Space::World);  // 60 m/s at 60 frames a second
            const auto part = rig.Run(1.0f / 60.0f);
            // The first three frames are left out: the velocity comes from the move of each frame
            // and reaches the mixer after it, so the tone starts unshifted.
            if (frame >= 3) out.insert(out.end(), part.begin(), part.end());
        }
        return test::ZeroCrossingHz(test::Channel(out, 2, 0), AudioRig::Rate);
    };
    const double c = audio::SpeedOfSound;
    // The Doppler formula for a source closing in on a still listener. With a speed of sound of
    // 340 m/s, for example, it gives 441 * 340 / 280 = 535.5 Hz.
    EXPECT_NEAR(heard(1.0f), 441.0 * c / (c - 60.0), 3.0);
    EXPECT_NEAR(heard(0.0f), 441.0, 1.0);
}

TEST(AudioPlayback, VelocityComesFromTheMoveEachFrameButAJumpIsNoFlight) {
    AudioRig rig;
    AudioSource* source = rig.Source(kTone, {0, 0, 0});
    source->transform().SetPosition({0, 0, 5});
    rig.Run(1.0f / 60.0f);
    // 5 m in a sixtieth of a second is 5 * 60 = 300 m/s, which still counts as motion.
    EXPECT_NEAR(source->velocity().z, 300.0f, 0.5f);
    source->transform().SetPosition({0, 0, 2005});  // handed out again far away
    rig.Run(1.0f / 60.0f);
    // 2000 m in one frame would be 120,000 m/s, so the move is taken as a placement and the
    // velocity is zero; otherwise a reused object would give one wild Doppler shift.
    EXPECT_EQ(source->velocity(), Vec3(0));
    rig.Run(1.0f / 60.0f);
    EXPECT_EQ(source->velocity(), Vec3(0));  // standing still again
}

TEST(AudioPlayback, PauseSilencesAndUnPauseContinuesWhereItWas) {
    AudioRig rig;
    AudioSource* source = rig.Source(test::SineClip(441.0, 2.0f), {0, 0, 0}, 0.0f);
    // Without looping, time() cannot wrap, and the 2 s clip outlasts the 0.6 s that is played.
    source->loop = false;
    EXPECT_GT(AudioRig::Loudness(rig.Run(0.3f), 0), 0.05);
    source->Pause();
    const float pausedAt = source->time();
    const auto paused = rig.Run(0.5f);
    // The first 480 frames are skipped, as a short tail may still sound right after the pause. A
    // paused source goes on reporting isPlaying().
    EXPECT_LT(test::Peak(test::Channel(paused, 2, 0, 480)), 1e-4f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_FLOAT_EQ(source->time(), pausedAt);
    source->UnPause();
    EXPECT_GT(AudioRig::Loudness(rig.Run(0.3f), 0), 0.05);
    EXPECT_FALSE(source->isPaused());
    // Only the 0.3 s after UnPause() is added; the half second spent paused is not.
    EXPECT_NEAR(source->time(), pausedAt + 0.3f, 0.02f);
}

TEST(AudioPlayback, PauseAllHoldsWhatPlaysAndResumeAllBringsBackOnlyThat) {
    AudioRig rig;
    rig.Listener({0, 0, 0});
    AudioSource* game = rig.Source(kTone, {-10, 0, 0});         // heard on the left
    AudioSource* ownPause = rig.Source(kTone, {10, 0, 0}, 1.0f);  // heard on the right
    rig.Run(0.1f);
    // The order matters: paused on its own before PauseAll(), this source must not be among those
    // that ResumeAll() wakes.
    ownPause->Pause();
    rig.audio().PauseAll();
    // The pause panel's music starts after the pause and plays.
    AudioSource* music = rig.Source(test::SineClip(300.0, 1.0f), {0, 0, 0}, 0.0f);
    const auto duringPause = rig.Run(0.2f);
    // Any remaining 441 Hz tone would upset the crossing count, so a steady 300 Hz shows that only
    // the music sounds.
    EXPECT_NEAR(test::ZeroCrossingHz(test::Channel(duringPause, 2, 0, 2400), AudioRig::Rate), 300.0, 3.0);
    EXPECT_TRUE(game->isPaused());

    // The music is centred and would raise both channels, hiding the left-right difference
    // measured below.
    music->Stop();
    rig.audio().ResumeAll();
    const auto resumed = rig.Run(0.2f);
    EXPECT_FALSE(game->isPaused());
    EXPECT_TRUE(ownPause->isPaused());  // paused by itself: stays paused
    // Only the left source is back; if the right one had woken too, the channels would be about
    // equal.
    EXPECT_GT(AudioRig::Loudness(resumed, 0), 3.0 * AudioRig::Loudness(resumed, 1));
}

TEST(AudioPlayback, FocusLossHoldsEverySoundUntilFocusReturns) {
    AudioRig rig;
    AudioSource* source = rig.Source(kTone, {0, 0, 0}, 0.0f);
    rig.Run(0.1f);
    rig.audio().SetFocusPaused(true);
    // Unlike PauseAll(), which lets later sources play, the focus hold also takes in sounds
    // started during it.
    AudioSource* late = rig.Source(kTone, {0, 0, 0}, 0.0f);  // started while in the background
    const auto held = rig.Run(0.3f);
    EXPECT_LT(test::Peak(test::Channel(held, 2, 0, 480)), 1e-4f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());  // the source itself was never paused
    rig.audio().SetFocusPaused(false);
    EXPECT_GT(AudioRig::Loudness(rig.Run(0.2f), 0), 0.05);
    // It ran during the 0.2 s after focus came back, so its start was kept and not dropped.
    EXPECT_GT(late->time(), 0.15f);
}

TEST(AudioPlayback, ClipAndOneShotsEndIsPlayingAfterTheirLength) {
    const auto shortClip = test::SineClip(441.0, 0.25f);
    struct Case {
        const char* what;
        bool oneShot;
    };
    for (const auto& c : {Case{"played clip", false}, Case{"one-shot", true}}) {
        AudioRig rig;
        AudioSource* source = rig.Source(shortClip, {0, 0, 0}, 0.0f, false);
        source->loop = false;
        if (c.oneShot) {
            source->PlayOneShot(shortClip, 0.8f);
        } else {
            source->Play();
        }
        EXPECT_TRUE(source->isPlaying()) << c.what;
        const auto during = rig.Run(0.2f);
        EXPECT_TRUE(source->isPlaying()) << c.what;
        EXPECT_GT(AudioRig::Loudness(during, 0), 0.05) << c.what;
        const auto after = rig.Run(0.15f);
        EXPECT_FALSE(source->isPlaying()) << c.what;
        // The clip ends 0.05 s into this run, so the first 4800 frames are skipped before silence
        // is demanded.
        EXPECT_LT(test::Peak(test::Channel(after, 2, 0, 4800)), 1e-4f) << c.what;
        EXPECT_EQ(rig.audio().voicesInUse(), 0) << c.what;
    }
}

TEST(AudioPlayback, OneShotsPlayOverTheClipAndStopEndsBoth) {
    AudioRig rig;
    AudioSource* source = rig.Source(kTone, {0, 0, 0}, 0.0f);
    rig.Run(0.1f);
    const float clipTime = source->time();
    source->PlayOneShot(test::SineClip(1000.0, 0.5f), 1.0f);
    source->PlayOneShot(test::SineClip(1500.0, 0.5f), 1.0f);
    rig.Run(0.1f);
    // One voice for the clip and one for each one-shot; after 0.1 s none of the 0.5 s one-shots
    // has ended.
    EXPECT_EQ(rig.audio().voicesInUse(), 3);
    EXPECT_GT(source->time(), clipTime);  // the clip went on under them
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    const auto after = rig.Run(0.1f);
    EXPECT_LT(test::Peak(test::Channel(after, 2, 0, 480)), 1e-4f);
}

TEST(AudioPlayback, DisablingStopsAndEnablingPlaysAgainWhenSetToPlayOnEnable) {
    AudioRig rig;
    AudioSource* engine = rig.Source(kTone, {0, 0, 0}, 0.0f, false);
    AudioSource* gun = engine->object().AddComponent<AudioSource>();
    gun->clip = kTone;
    gun->playOnEnable = false;
    // The rig made this source without playing it; switching it off and on sets off its play on
    // enable.
    engine->SetEnabled(false);
    engine->SetEnabled(true);  // the engine sound comes on with its source
    gun->Play();
    rig.Run(0.1f);
    EXPECT_TRUE(engine->isPlaying());
    engine->object().SetActive(false);
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_FALSE(gun->isPlaying());
    gun->Play();  // ignored while its object is off
    EXPECT_LT(test::Peak(test::Channel(rig.Run(0.1f), 2, 0, 480)), 1e-4f);
    engine->object().SetActive(true);
    EXPECT_TRUE(engine->isPlaying());
    // The gun stays silent: it is not set to play on enable, and the Play() call made while its
    // object was off is not remembered.
    EXPECT_FALSE(gun->isPlaying());
}

TEST(AudioPlayback, StereoClipsKeepTheirChannelsWhenFlat) {
    std::vector<float> samples(2 * 24000);
    // Samples are interleaved, left at 2i and right at 2i + 1; 24000 frames at 48000 a second are
    // half a second, longer than the 0.2 s run.
    for (std::size_t i = 0; i < 24000; ++i) {
        samples[2 * i] = 0.5f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 441.0 * i / 48000.0));
        samples[2 * i + 1] = 0.0f;  // the right channel is silent
    }
    AudioRig rig;
    rig.Source(AudioClip::FromFloats("left only", 2, 48000, std::move(samples)), {0, 0, 0}, 0.0f);
    const auto out = rig.Run(0.2f);
    EXPECT_GT(AudioRig::Loudness(out, 0), 0.05);
    // A mixdown to mono would put the same level on both sides.
    EXPECT_LT(AudioRig::Loudness(out, 1), 0.01 * AudioRig::Loudness(out, 0));
}

}  // namespace sf

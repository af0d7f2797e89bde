/*
 * Checks the generated sounds by measuring their samples: level, loop seams, repetition rate,
 * pitch and decay. Most tests fetch a clip from SoundLibrary, take out one channel as a vector of
 * floats, and pass all or part of it to the analysis helpers in sf::test. The broad tests walk
 * SoundLibrary::All(), so a sound added to that list is covered without an edit here. The later
 * ones name a sound and pin down what makes it recognisable. The seam measure is itself tried on
 * loops cut on purpose, so that a pass on the real loops carries weight.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/audio/SoundLibrary.h"
#include "content/audio/Synth.h"
#include "support/AudioAnalysis.h"

namespace content {
using sf::test::Channel;

namespace {
constexpr int kRate = synth::SampleRate;

std::vector<float> Mono(Sound sound) { return Channel(*SoundLibrary::Get(sound), 0); }

// Cuts out the stretch between two times in seconds, the end frame left out. Both times must lie
// inside the clip and in order, because the iterators are not checked.
std::vector<float> Slice(const std::vector<float>& samples, float from, float to) {
    return {samples.begin() + synth::Frames(from), samples.begin() + synth::Frames(to)};
}
}  // namespace

TEST(SoundLibrary, EverySoundIsAudibleAndWithinFullScale) {
    for (const SoundInfo& info : SoundLibrary::All()) {
        auto clip = SoundLibrary::Get(info.sound);
        // Fatal, because the lines below dereference the clip.
        ASSERT_TRUE(clip) << info.name;
        EXPECT_EQ(clip->name(), info.name);
        EXPECT_EQ(clip->sampleRate(), kRate) << info.name;
        EXPECT_GT(clip->length(), 0.02f) << info.name;
        for (int channel = 0; channel < clip->channels(); ++channel) {
            const auto samples = Channel(*clip, channel);
            bool inRange = true;
            // Folded into one flag so that a bad channel reports once instead of once per sample.
            for (float s : samples) inRange = inRange && std::isfinite(s) && std::fabs(s) <= 1.0f;
            EXPECT_TRUE(inRange) << info.name;
            EXPECT_GT(sf::test::Rms(samples), 0.03) << info.name << " channel " << channel;
        }
    }
}

TEST(SoundLibrary, LoopsFlowFromTheirEndIntoTheirStart) {
    for (const SoundInfo& info : SoundLibrary::All()) {
        if (!info.loops) continue;
        auto clip = SoundLibrary::Get(info.sound);
        for (int channel = 0; channel < clip->channels(); ++channel) {
            for (int window : {1, 16, 64}) {
                // The limit comes from the same measurement as the seam, so it follows each
                // sound's own roughness and no fixed threshold has to suit them all.
                const auto seam = sf::test::MeasureSeam(Channel(*clip, channel), window);
                EXPECT_LE(seam.seam, seam.typical) << info.name << ", window " << window;
            }
        }
    }
}

TEST(SoundLibrary, TheSeamCheckCatchesCutLoopsAndTheCrossfadeMendsThem) {
    // A deep rumble cut at an arbitrary point: its end does not lead into its start.
    synth::Noise white(7);
    // Two filters in series take off more treble than one, which leaves a slow signal where a jump
    // at the cut stands out.
    synth::LowPass first(80.0f), second(80.0f);
    std::vector<float> longer(static_cast<std::size_t>(synth::Frames(1.2f)));
    for (float& s : longer) s = second.Process(first.Process(white.Next()));
    const int frames = synth::Frames(1.0f);
    const auto broken = sf::test::MeasureSeam({longer.begin(), longer.begin() + frames});
    EXPECT_GT(broken.seam, 3.0 * broken.typical);
    // The crossfade is given the whole 1.2 s for a loop of 1 s, so it has 0.2 s beyond the cut to
    // blend with.
    const auto mended = sf::test::MeasureSeam(synth::CrossfadeLoop(longer, frames));
    EXPECT_LE(mended.seam, mended.typical);

    // A tone that does not fit a whole number of periods into the loop.
    std::vector<float> tone(static_cast<std::size_t>(synth::Frames(0.1f)));
    // 442.5 Hz over 0.1 s is 44.25 periods, so the tone stops near its crest while its start is at
    // zero.
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = std::sin(2.0f * 3.14159265f * 442.5f * i / kRate);
    const auto cutTone = sf::test::MeasureSeam(tone);
    EXPECT_GT(cutTone.seam, 3.0 * cutTone.typical);

    // Our own loops, cut short, fail the check: the engine's tones and the gun's rounds.
    for (Sound sound : {Sound::JetEngineHum, Sound::MachineGunLoop}) {
        auto samples = Mono(sound);
        samples.resize(samples.size() - 777);
        const auto cut = sf::test::MeasureSeam(samples);
        EXPECT_GT(cut.seam, cut.typical) << SoundLibrary::Info(sound).name;
    }
}

TEST(SoundLibrary, SoundsAreMadeTheSameEveryTimeAndCachedOnce) {
    for (const SoundInfo& info : SoundLibrary::All()) {
        auto a = SoundLibrary::Make(info.sound);
        auto b = SoundLibrary::Make(info.sound);
        // Must be fatal and come first: std::equal below is given no end for the second clip and
        // would read past it if that one were shorter.
        ASSERT_EQ(a->frames(), b->frames()) << info.name;
        EXPECT_TRUE(std::equal(a->floats().begin(), a->floats().end(), b->floats().begin())) << info.name;
    }
    SoundLibrary::Warm();
    // Compares the handles and not the samples: both calls must give the one cached clip.
    EXPECT_EQ(SoundLibrary::Get(Sound::Explosion), SoundLibrary::Get(Sound::Explosion));
}

TEST(SoundLibrary, EngineHumHasItsHarmonicsOverBroadbandNoise) {
    const auto hum = Mono(Sound::JetEngineHum);
    const double fundamental = sf::test::PowerAt(hum, 60.0, kRate);
    // Between harmonics and far above them there is only noise: present, but far weaker.
    const double between = sf::test::PowerAt(hum, 90.0, kRate);
    EXPECT_GT(fundamental, 20.0 * between);
    EXPECT_GT(between, 0.0);
    // Noise up high too: the first difference of the signal is mostly treble.
    std::vector<float> diff(hum.size() - 1);
    for (std::size_t i = 1; i < hum.size(); ++i) diff[i - 1] = hum[i] - hum[i - 1];
    EXPECT_GT(sf::test::Rms(diff), 0.005);
}

TEST(SoundLibrary, MachineGunFiresTwentyRoundsASecond) {
    const auto gun = Mono(Sound::MachineGunLoop);
    // Rounds at 20 a second are 50 ms apart, so windows of 2 ms give about 25 readings for each
    // round.
    const auto loudness = sf::test::WindowRms(gun, static_cast<std::size_t>(synth::Frames(0.002f)));
    const double peak = *std::max_element(loudness.begin(), loudness.end());
    // Both thresholds are fractions of the loudest window, which keeps the count independent of
    // the clip's overall level.
    const int rounds = sf::test::CountBursts(loudness, peak * 0.5, peak * 0.2);
    EXPECT_EQ(rounds, static_cast<int>(std::lround(20.0 * SoundLibrary::Get(Sound::MachineGunLoop)->length())));
}

TEST(SoundLibrary, BeepingSoundsBeepAtTheirRatesAndTheSteadyToneHolds) {
    struct Case {
        Sound sound;
        int beepsPerSecond;
    };
    for (const Case& c : {Case{Sound::MissileAlarm, 4}, Case{Sound::LockToneSearching, 5}}) {
        const auto samples = Mono(c.sound);
        const auto loudness = sf::test::WindowRms(samples, static_cast<std::size_t>(synth::Frames(0.005f)));
        const double peak = *std::max_element(loudness.begin(), loudness.end());
        const float seconds = SoundLibrary::Get(c.sound)->length();
        EXPECT_EQ(sf::test::CountBursts(loudness, peak * 0.5, peak * 0.1),
                  static_cast<int>(std::lround(c.beepsPerSecond * seconds)))
            << SoundLibrary::Info(c.sound).name;
    }
    // The alarm alternates a high and a low beep.
    const auto alarm = Mono(Sound::MissileAlarm);
    // At four beeps a second a new one starts every 0.25 s, so the two slices begin 10 ms into the
    // first and the second beep.
    const double high = sf::test::ZeroCrossingHz(Slice(alarm, 0.01f, 0.13f), kRate);
    const double low = sf::test::ZeroCrossingHz(Slice(alarm, 0.26f, 0.38f), kRate);
    EXPECT_GT(high, low * 1.2);

    const auto steady = sf::test::WindowRms(Mono(Sound::LockToneSteady), static_cast<std::size_t>(synth::Frames(0.02f)));
    const auto [quietest, loudest] = std::minmax_element(steady.begin(), steady.end());
    // A silent window fails this too, since dividing by zero gives infinity or NaN and neither is
    // less than 1.05.
    EXPECT_LT(*loudest / *quietest, 1.05);
}

TEST(SoundLibrary, ExplosionBangsAndDiesAway) {
    const auto boom = Mono(Sound::Explosion);
    const float length = SoundLibrary::Get(Sound::Explosion)->length();
    const double start = sf::test::Rms(Slice(boom, 0.0f, 0.3f));
    const double end = sf::test::Rms(Slice(boom, length - 0.3f, length));
    EXPECT_GT(start, 10.0 * end);
    EXPECT_GT(sf::test::Peak(Slice(boom, 0.0f, 0.1f)), 0.5f);
    EXPECT_LT(std::fabs(boom.back()), 0.01f);  // ends in silence, no click
}

TEST(SoundLibrary, ClickIsShortAndSharp) {
    auto click = SoundLibrary::Get(Sound::UiClick);
    EXPECT_LE(click->length(), 0.06f);
    const auto samples = Channel(*click, 0);
    EXPECT_GT(sf::test::Rms(Slice(samples, 0.0f, 0.01f)), 4.0 * sf::test::Rms(Slice(samples, 0.03f, 0.04f)));
}

TEST(SoundLibrary, VictoryRisesAndFailureFalls) {
    struct Case {
        Sound sound;
        double firstHz, lastHz;
        float firstAt, lastAt;
    };
    const Case cases[] = {
        {Sound::VictoryJingle, 523.25, 1046.5, 0.03f, 0.8f},
        {Sound::FailureJingle, 392.0, 329.63, 0.05f, 1.3f},
    };
    for (const Case& c : cases) {
        auto clip = SoundLibrary::Get(c.sound);
        ASSERT_EQ(clip->channels(), 2);
        for (int channel = 0; channel < 2; ++channel) {
            const auto samples = Channel(*clip, channel);
            // The slice must stay inside a single note, or the crossings of two pitches would be
            // averaged. Its 80 ms hold about 31 periods at 392 Hz, the lowest first note.
            const double first = sf::test::ZeroCrossingHz(Slice(samples, c.firstAt, c.firstAt + 0.08f), kRate);
            const double last = sf::test::ZeroCrossingHz(Slice(samples, c.lastAt, c.lastAt + 0.1f), kRate);
            EXPECT_NEAR(first, c.firstHz, c.firstHz * 0.02) << SoundLibrary::Info(c.sound).name;
            EXPECT_NEAR(last, c.lastHz, c.lastHz * 0.03) << SoundLibrary::Info(c.sound).name;
        }
    }
}

}  // namespace content

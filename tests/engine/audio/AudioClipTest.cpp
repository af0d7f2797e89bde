/*
 * Checks that a clip keeps the layout it was made with, reads both sample formats back as floats,
 * and is refused with a logged error when its layout cannot be played.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace sf {

TEST(AudioClip, KeepsLayoutLengthAndSamples) {
    auto mono = AudioClip::FromFloats("mono", 1, 22050, std::vector<float>(11025, 0.25f));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->frames(), 11025);
    EXPECT_FLOAT_EQ(mono->length(), 0.5f);
    EXPECT_EQ(mono->format(), SampleFormat::Float32);
    EXPECT_FLOAT_EQ(mono->Sample(100), 0.25f);

    // Stereo 16-bit: frames are pairs; samples read back as floats.
    auto stereo = AudioClip::FromPcm16("stereo", 2, 48000, {16384, -32768, 0, 32767});
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->frames(), 2);
    EXPECT_EQ(stereo->format(), SampleFormat::Int16);
    // 16384 / 32768 is 0.5 and -32768 / 32768 is -1, but 32767 falls just short of 1, hence the
    // tolerance below.
    EXPECT_FLOAT_EQ(stereo->Sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(stereo->Sample(0, 1), -1.0f);
    EXPECT_NEAR(stereo->Sample(1, 1), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(stereo->Sample(5, 0), 0.0f);  // past the end reads as silence
}

TEST(AudioClip, RefusesLayoutsTheMixerCannotPlay) {
    LogCapture log;
    EXPECT_FALSE(AudioClip::FromFloats("three", 3, 44100, std::vector<float>(9)));
    EXPECT_FALSE(AudioClip::FromFloats("rate", 1, 0, std::vector<float>(9)));
    EXPECT_FALSE(AudioClip::FromPcm16("odd", 2, 44100, std::vector<std::int16_t>(5)));
    // One error each: three channels, a zero rate, and five samples that do not split into stereo
    // pairs.
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 3);
}

}  // namespace sf

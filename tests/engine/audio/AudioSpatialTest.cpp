#include <gtest/gtest.h>

#include "engine/audio/AudioSpatial.h"

namespace sf {

TEST(AudioSpatial, DistanceGainFollowsTheRolloffBetweenMinAndMax) {
    struct Case {
        AudioRolloff rolloff;
        float distance, min, max, expected;
    };
    const Case cases[] = {
        {AudioRolloff::Logarithmic, 0.5f, 1, 100, 1.0f},    // inside the minimum distance
        {AudioRolloff::Logarithmic, 1.0f, 1, 100, 1.0f},
        {AudioRolloff::Logarithmic, 4.0f, 1, 100, 0.25f},   // min / distance
        {AudioRolloff::Logarithmic, 100.0f, 1, 100, 0.01f},
        {AudioRolloff::Logarithmic, 1000.0f, 1, 100, 0.01f}, // held beyond the maximum
        {AudioRolloff::Logarithmic, 1000.0f, 500, 2000, 0.5f},
        {AudioRolloff::Linear, 1.0f, 1, 101, 1.0f},
        {AudioRolloff::Linear, 51.0f, 1, 101, 0.5f},
        {AudioRolloff::Linear, 101.0f, 1, 101, 0.0f},
        {AudioRolloff::Linear, 500.0f, 1, 101, 0.0f},
        {AudioRolloff::Linear, 5.0f, 10, 2, 1.0f},          // a maximum below the minimum acts as the minimum
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(audio::DistanceGain(c.rolloff, c.distance, c.min, c.max), c.expected, 1e-5f)
            << "distance " << c.distance << " min " << c.min << " max " << c.max;
    }
}

TEST(AudioSpatial, DopplerRaisesApproachingAndLowersRecedingSounds) {
    const Vec3 listener{0, 0, 0};
    const Vec3 source{0, 0, 100};
    const Vec3 still{0};
    const float c = audio::SpeedOfSound;
    struct Case {
        Vec3 listenerVelocity, sourceVelocity;
        float level, expected;
    };
    const Case cases[] = {
        {still, {0, 0, -50}, 1.0f, c / (c - 50)},      // source coming closer
        {still, {0, 0, 50}, 1.0f, c / (c + 50)},       // source going away
        {{0, 0, 50}, still, 1.0f, (c + 50) / c},       // listener flying toward it
        {still, {30, 0, 0}, 1.0f, 1.0f},               // crossing, not closing
        {still, {0, 0, -50}, 0.0f, 1.0f},              // Doppler switched off
        {still, {0, 0, -50}, 0.5f, c / (c - 25)},      // half the effect
        {still, {0, 0, -340}, 1.0f, 4.0f},             // close to the speed of sound: bounded
    };
    for (const auto& c2 : cases) {
        EXPECT_NEAR(audio::DopplerFactor(listener, c2.listenerVelocity, source, c2.sourceVelocity, c2.level),
                    c2.expected, 1e-4f);
    }
}

TEST(AudioSpatial, PanDirectionBlendsFromAheadToTheTrueDirection) {
    const Vec3 right{10, 0, 0};
    EXPECT_EQ(audio::PanDirection(right, 0.0f), math::Forward);
    const Vec3 full = audio::PanDirection(right, 1.0f);
    EXPECT_NEAR(full.x, 1.0f, 1e-5f);
    EXPECT_NEAR(full.z, 0.0f, 1e-5f);
    const Vec3 half = audio::PanDirection(right, 0.5f);
    EXPECT_NEAR(half.x, half.z, 1e-5f);  // 45 degrees: half way round
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-5f);
    // A source at the listener, or straight behind at a half blend, is heard ahead.
    EXPECT_EQ(audio::PanDirection(Vec3(0), 1.0f), math::Forward);
    EXPECT_EQ(audio::PanDirection(Vec3(0, 0, -5), 0.5f), math::Forward);
}

}  // namespace sf

// A test world whose sound goes to a loopback device: tests place a listener and sources,
// step frames, and get back the stereo the player would hear.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/AudioAnalysis.h"
#include "support/TestWorld.h"

namespace sf::test {

class AudioRig {
public:
    static constexpr int Rate = 48000;

    AudioRig() : m_World(1.0f / 60.0f) { opened = audio().OpenLoopback(Rate); }

    World& world() { return m_World.world(); }
    LogCapture& log() { return m_World.log(); }
    AudioSystem& audio() { return world().System<AudioSystem>(); }

    // The listener at `position`, facing along its rotation.
    AudioListener* Listener(const Vec3& position, const Quat& rotation = math::Identity) {
        SceneObject* ears = world().CreateObject("Listener");
        ears->transform().SetPositionAndRotation(position, rotation);
        return ears->AddComponent<AudioListener>();
    }

    // A looping, playing source with `clip` at `position`; `spatialBlend` 1 places it.
    AudioSource* Source(std::shared_ptr<const AudioClip> clip, const Vec3& position, float spatialBlend = 1.0f,
                        bool play = true) {
        SceneObject* object = world().CreateObject("Sound");
        object->transform().SetPosition(position);
        auto* source = object->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->loop = true;
        source->spatialBlend = spatialBlend;
        source->minDistance = 1.0f;
        source->maxDistance = 100.0f;
        if (play) source->Play();
        return source;
    }

    // Runs whole frames for `seconds`, mixing each frame's share of sound after it.
    std::vector<float> Run(float seconds) {
        std::vector<float> out;
        const int frames = static_cast<int>(seconds / m_World.frameTime() + 0.5f);
        const int perFrame = static_cast<int>(Rate * m_World.frameTime());
        for (int i = 0; i < frames; ++i) {
            m_World.Frames(1);
            auto mixed = audio().Render(perFrame);
            out.insert(out.end(), mixed.begin(), mixed.end());
        }
        return out;
    }

    // Mixes `seconds` of sound without stepping the world.
    std::vector<float> Render(float seconds) { return audio().Render(static_cast<int>(seconds * Rate)); }

    // Loudness of the left (0) or right (1) channel, skipping the first `skip` seconds where
    // the mixer ramps gains.
    static double Loudness(const std::vector<float>& stereo, int channel, float skip = 0.02f) {
        return Rms(Channel(stereo, 2, channel, static_cast<std::size_t>(skip * Rate)));
    }

    bool opened = false;

private:
    TestWorld m_World;
};

}  // namespace sf::test

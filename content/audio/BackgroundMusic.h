// Puts one of the sound library's themes on this object's audio source. A theme takes longer
// to make than a frame lasts, so it is made on a worker thread the first time it is asked for
// and the scene's first frame does not wait for it. Until it is ready the source holds a short
// silent loop, so game code may play, pause and resume it as usual; the theme then takes its
// place in the same state (playing, paused or stopped). An output that is silent on purpose
// or for want of a sound card (headless runs) makes nothing at all.
#pragma once

#include "content/audio/SoundLibrary.h"
#include "engine/core/Component.h"

namespace sf {
class AudioSource;
class World;
}  // namespace sf

namespace content {

class BackgroundMusic : public sf::Component {
public:
    Sound theme = Sound::HangarTheme;

    // A new object named `name` with a flat, looping source on the music group and this
    // component, active as `active` says. The theme starts by itself when `playOnEnable`.
    static sf::AudioSource* Create(sf::World& world, const char* name, Sound theme, bool playOnEnable,
                                   bool active = true);

    // True once the theme itself is on the source.
    bool ready() const { return m_Ready; }

protected:
    void OnEnabled() override;
    void OnUpdate() override;

private:
    void Begin();

    bool m_Begun = false;
    bool m_Ready = false;
};

}  // namespace content

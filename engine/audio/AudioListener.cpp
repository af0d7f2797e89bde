/*
 * Registers the listener with its world's audio system when enabled, and unregisters it when
 * disabled if that system still exists.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace sf {

void AudioListener::OnEnabled() { world().System<AudioSystem>().Register(*this); }

void AudioListener::OnDisabled() {
    if (!m_State.registered) return;
    if (auto* system = world().FindSystem<AudioSystem>()) system->Unregister(*this);
}

}  // namespace sf

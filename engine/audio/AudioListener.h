// The ears of the game: sounds are heard from this object's position and orientation (the
// camera usually carries it). The most recently enabled listener hears; without one the
// listener stands at the origin looking forward.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace sf {

class AudioListener : public Component {
public:
    Vec3 velocity() const { return m_State.velocity; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class AudioSystem;

    struct State {
        Vec3 previousPosition{0};
        Vec3 velocity{0};
        bool registered = false;
        State() = default;
        State(const State&) {}
        State& operator=(const State&) = default;
    };
    State m_State;
};

}  // namespace sf

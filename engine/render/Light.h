// A directional light, like the sun: it shines along its object's forward direction. The
// scene's ambient colour and fog live in the renderer's settings (Renderer::settings()).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace sf {

class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;

    // The direction light travels in the world.
    Vec3 direction() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace sf

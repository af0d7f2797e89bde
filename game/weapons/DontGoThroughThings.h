// Keeps a fast-moving object from tunnelling through solid colliders between two frames: it
// casts a ray along each frame's move and, when that crosses a solid surface, pulls the object
// back to stop half its smallest size short of it, on the side it came from.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace game {

class DontGoThroughThings : public sf::Component {
public:
    struct Bounds {
        sf::Vec3 center{0};
        sf::Vec3 size{1};  // only the size counts: its smallest side sets the stand-off
    };

    Bounds bounds;
    sf::LayerMask DontGoThroughLayerMask = sf::layers::All;

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    float m_BoundsMinSize = 0;
    sf::Vec3 m_PreviousPosition{0};
};

}  // namespace game

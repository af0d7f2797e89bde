#include "game/weapons/DontGoThroughThings.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

using sf::Vec3;

void DontGoThroughThings::OnCreated() {
    m_BoundsMinSize = std::min({bounds.size.x, bounds.size.y, bounds.size.z});
    m_PreviousPosition = transform().position();
    // Never stopped by its own kind.
    DontGoThroughLayerMask &= ~sf::layers::Bit(object().layer());
}

void DontGoThroughThings::OnUpdate() {
    const Vec3 travel = transform().position() - m_PreviousPosition;
    const float distance = sf::math::Magnitude(travel);
    if (distance > 0) {
        // Triggers are asked for too: a trigger nearer than the wall means no correction.
        const auto hit = sf::Physics::Raycast(m_PreviousPosition, travel / distance, distance, DontGoThroughLayerMask,
                                              sf::QueryTriggers::Collide);
        if (hit && hit->collider && !hit->collider->isTrigger())
            transform().SetPosition(hit->point - (travel / distance) * (m_BoundsMinSize * 0.5f));
    }
    m_PreviousPosition = transform().position();
}

}  // namespace game

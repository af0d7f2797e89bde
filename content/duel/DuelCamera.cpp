/*
 * Frames the active fighters of a set of spawners: one pass averages their positions, a second
 * finds the farthest from that centre, and the camera glides to a distance fitted to that spread.
 */
#include "content/duel/DuelCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace content::duel {

void DuelCamera::OnLateUpdate() {
    sf::Vec3 sum{0};
    int count = 0;
    for (const auto& ref : spawners) {
        const game::AIFighterSpawner* spawner = ref.get();
        const sf::SceneObject* fighter = spawner ? spawner->aiFighter.get() : nullptr;
        if (!fighter || !fighter->activeInHierarchy()) continue;
        sum += fighter->transform().position();
        ++count;
    }
    // With nobody in the air the camera stays where it was, and the division below never sees
    // zero.
    if (count == 0) return;
    const sf::Vec3 centre = sum / static_cast<float>(count);
    float spread = 0;
    for (const auto& ref : spawners) {
        const game::AIFighterSpawner* spawner = ref.get();
        const sf::SceneObject* fighter = spawner ? spawner->aiFighter.get() : nullptr;
        if (!fighter || !fighter->activeInHierarchy()) continue;
        spread = std::max(spread, sf::math::Distance(fighter->transform().position(), centre));
    }
    // Two fighters 1000 apart give a spread of 500 and a distance of 800; below a spread of about
    // 77 the default minimum of 250 takes over.
    const sf::Vec3 goal = centre + sf::math::Normalized(lookFrom) * std::max(minDistance, spread * 1.3f + 150);
    sf::Transform& eye = transform();
    // The first frame jumps; after that it glides, so a new fighter does not jerk the view.
    const float t = m_Placed ? std::min(1.0f, follow * world().frameTime()) : 1.0f;
    m_Placed = true;
    const sf::Vec3 at = eye.position() + (goal - eye.position()) * t;
    eye.SetPosition(at);
    eye.LookAt(centre);
}

}  // namespace content::duel

/*
 * Resolves the template first, then walks the spawn points and appends each new copy to
 * spawnedEnemies.
 */
#include "game/missions/Spwaning.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void Spwaning::OnStarted() {
    sf::SceneObject* enemy = enemyTemplate.get();
    if (!enemy) return;
    const sf::Quat turnedAbout = sf::math::AngleAxis(180, sf::math::Up);
    for (const auto& at : spawnPoints) {
        const sf::SceneObject* point = at.get();
        // An unresolved point leaves no gap, so later copies sit at lower indices than their
        // points.
        if (!point) continue;
        const sf::Transform& p = point->transform();
        spawnedEnemies.emplace_back(world().Instantiate(*enemy, p.position(), turnedAbout * p.rotation()));
    }
}

}  // namespace game

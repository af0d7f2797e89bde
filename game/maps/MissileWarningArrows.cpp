/*
 * Points screen arrows toward the missiles that track the player for as long as the radar's alert
 * is on. FrameUpdate, registered with DrawnPoseStage while this component is enabled, hands the
 * arrows out in the order the search finds missiles, then hides the rest. It relies on the alert
 * the radar last set and does not test range itself.
 */
#include "game/maps/MissileWarningArrows.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "game/fighter/DrawnPoseStage.h"
#include "game/maps/FighterRadarSystem.h"
#include "game/weapons/Missile.h"

namespace game {

sf::Vec2 MissileWarningArrows::ScreenDirection(const sf::Camera& camera, const sf::Vec3& target) {
    const sf::Vec3 local = camera.transform().InverseTransformDirection(target - camera.transform().position());
    const sf::Vec2 onScreen(local.x, local.y);
    const float length = glm::length(onScreen);
    // A missile nearly straight ahead or behind has no clear screen direction, so it gets up when
    // ahead and down when behind. The limit grows with depth: at 1000 ahead, a sideways offset
    // under 0.1 counts as none.
    if (length < 1e-4f * std::max(1.0f, std::abs(local.z))) return local.z >= 0 ? sf::Vec2(0, 1) : sf::Vec2(0, -1);
    return onScreen / length;
}

void MissileWarningArrows::OnEnabled() {
    world().System<DrawnPoseStage>().Add<MissileWarningArrows, &MissileWarningArrows::FrameUpdate>(*this, 30);
}

void MissileWarningArrows::OnDisabled() {
    if (auto* stage = world().FindSystem<DrawnPoseStage>()) stage->Remove(*this);
}

void MissileWarningArrows::FrameUpdate() {
    // Kept between frames, and made on the first (not the first alarm): searching allocates nothing.
    static std::vector<sf::SceneObject*> found = sf::World::TagSearchList();
    const FighterRadarSystem* alarm = radar.get();
    const sf::Camera* camera = viewCamera.get();
    const sf::UiRect* area = panel.get();
    int shown = 0;
    if (alarm && camera && area && alarm->MissileAlertOn()) {
        world().FindObjectsWithTag("Missile", found);
        const sf::Vec2 half = area->size() * 0.5f * edgeShare;
        for (sf::SceneObject* o : found) {
            // Missiles beyond the number of arrows get none.
            if (shown >= static_cast<int>(arrows.size())) break;
            const Missile* missile = o->GetComponent<Missile>();
            if (!missile || missile->AttackTarget() != &alarm->object() || !missile->AttackTargetTracking()) continue;
            sf::UiRect* arrow = arrows[static_cast<std::size_t>(shown)].get();
            if (!arrow) continue;
            const sf::Vec2 d = ScreenDirection(*camera, o->transform().position());
            // On an ellipse round the centre, turned to point outward along d.
            arrow->SetAnchoredPosition(d * half);
            // atan2(x, y) measures clockwise from up, so d = (1, 0) gives 90 and the arrow is
            // turned by -90, to the right.
            arrow->transform().SetLocalRotation(sf::math::Euler(0, 0, -std::atan2(d.x, d.y) * sf::math::Rad2Deg));
            if (!arrow->object().activeSelf()) arrow->object().SetActive(true);
            ++shown;
        }
    }
    // With the alert off shown is still 0, so this hides every arrow.
    for (int i = shown; i < static_cast<int>(arrows.size()); ++i) {
        if (sf::UiRect* arrow = arrows[static_cast<std::size_t>(i)].get(); arrow && arrow->object().activeSelf())
            arrow->object().SetActive(false);
    }
    m_Shown = shown;
}

}  // namespace game

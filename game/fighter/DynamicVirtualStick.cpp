/*
 * On a press, moves the stick's base to the finger, held inside the screen area, then passes the
 * touch to the inherited stick and announces the move's start.
 */
#include "game/fighter/DynamicVirtualStick.h"

#include <cmath>

#include "engine/ui/UiRect.h"

namespace game {
namespace {

float PlaceOnAxis(float p, float base, float area) {
    const float s = p > 0 ? 1.0f : (p < 0 ? -1.0f : 0.0f);
    // With an area of 400 and a base of 100, a finger at 180 would reach 230, past the edge at
    // 200, so the centre becomes 150.
    return std::fabs(p + s * base / 2) > area / 2 ? s * area / 2 - s * base / 2 : p;
}

}  // namespace

sf::Vec2 DynamicVirtualStick::PlaceInside(sf::Vec2 p, sf::Vec2 baseSize, sf::Vec2 areaSize) {
    return {PlaceOnAxis(p.x, baseSize.x, areaSize.x), PlaceOnAxis(p.y, baseSize.y, areaSize.y)};
}

void DynamicVirtualStick::OnPointerDown(const sf::UiPointerEvent& e) {
    // A second finger must not pull the base away from the first.
    if (IsPressed()) return;
    Press(e);
    sf::UiImage* area = screenImage.get();
    sf::UiImage* base = backgroundImage.get();
    sf::UiRect* areaRect = area ? area->uiRect() : nullptr;
    sf::UiRect* baseRect = base ? base->uiRect() : nullptr;
    sf::Vec2 local;
    if (areaRect && baseRect && areaRect->ScreenPointToLocal(e.position, local)) {
        const sf::Vec2 centre = PlaceInside(local, baseRect->size(), areaRect->size());
        // Placed through the world so the base may sit anywhere below the area.
        base->transform().SetPosition(area->transform().TransformPoint(sf::Vec3(centre, 0)));
    }
    Touch(e.position);
    OnStartMoveEvent.Invoke(GetInputVector());
}

}  // namespace game

/*
 * Every late update measures the frame's corners in pixels and turns them into the camera's
 * viewport rectangle, given as fractions of the screen.
 */
#include "content/player/MapCameraViewport.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"

namespace content {

void MapCameraViewport::OnLateUpdate() {
    sf::Camera* camera = mapCamera.get();
    if (!camera) return;
    const sf::UiRect* panel = frame.get();
    const bool shown = panel && panel->object().activeInHierarchy();
    // A missing panel counts as hidden, and the camera is touched only when its state differs.
    if (camera->enabled() != shown) camera->SetEnabled(shown);
    const float width = static_cast<float>(sf::Screen::Width()), height = static_cast<float>(sf::Screen::Height());
    if (!shown || width <= 0 || height <= 0) return;
    // An overlay canvas's world space is the screen's pixels.
    const auto corners = panel->WorldCorners();
    sf::Vec2 lo(corners[0]), hi(corners[0]);
    for (const sf::Vec3& c : corners) {
        lo = glm::min(lo, sf::Vec2(c));
        hi = glm::max(hi, sf::Vec2(c));
    }
    // A panel from 100 to 300 on a 1000-pixel-wide screen gives x 0.1 and width 0.2.
    camera->rect = {lo.x / width, lo.y / height, (hi.x - lo.x) / width, (hi.y - lo.y) / height};
}

}  // namespace content

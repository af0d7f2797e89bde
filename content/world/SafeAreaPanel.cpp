/*
 * Checks the safe area on start and at every update, so a rotated or resized screen is followed,
 * but moves the rectangle only when something changed.
 */
#include "content/world/SafeAreaPanel.h"

#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace content {

void SafeAreaPanel::OnStarted() { Fit(); }

void SafeAreaPanel::OnUpdate() { Fit(); }

void SafeAreaPanel::Fit() {
    auto* rect = GetComponent<sf::UiRect>();
    sf::UiCanvas* canvas = rect ? rect->canvas() : nullptr;
    // Returning before anything is remembered means the fit is tried again next update.
    if (!canvas) return;
    const sf::ScreenRect area = sf::Screen::SafeArea();
    const float scale = canvas->scaleFactor();
    if (area == m_Fitted && scale == m_FittedScale) return;
    m_Fitted = area;
    m_FittedScale = scale;
    // Offsets from the canvas's edges, in canvas units.
    const sf::Vec2 screen = canvas->screenSize();
    const float width = screen.x, height = screen.y;
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin(sf::Vec2(area.x, area.y) / scale);
    // An area ending at 2300 on a 2400-wide screen at scale 2 gives -50.
    rect->SetOffsetMax(sf::Vec2(area.xMax() - width, area.yMax() - height) / scale);
}

}  // namespace content

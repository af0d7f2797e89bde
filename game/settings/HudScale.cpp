#include "game/settings/HudScale.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "game/settings/GameSettings.h"

namespace game {

void HudScale::OnEnabled() { Apply(); }

void HudScale::OnUpdate() { Apply(); }

void HudScale::Apply() {
    sf::UiCanvas* canvas = GetComponent<sf::UiCanvas>();
    if (!canvas) return;
    if (m_Reference.x <= 0) m_Reference = canvas->referenceResolution();
    const float scale = GameSettings::hudScale();
    if (scale == m_Applied) return;
    // A smaller reference resolution makes each canvas unit more pixels: everything grows.
    canvas->SetReferenceResolution(m_Reference / scale);
    m_Applied = scale;
}

}  // namespace game

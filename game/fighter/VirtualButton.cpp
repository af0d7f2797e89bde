#include "game/fighter/VirtualButton.h"

#include "engine/ui/UiRect.h"
#include "game/fighter/TouchControlFade.h"

namespace game {

void VirtualButton::OnCreated() {
    if (sf::UiImage* image = BGImage.get()) {
        if (sf::UiRect* rect = image->uiRect()) m_OriginalSize = rect->size();
    }
    m_PressSize = m_OriginalSize * BGScaleWhenPress;
    sf::UiCanvasGroup* group = GetComponent<sf::UiCanvasGroup>();
    if (!group) group = object().AddComponent<sf::UiCanvasGroup>();
    m_CanvasGroup = group;
    if (group) group->alpha = normalAlpha;
}

// A button switched off (its panel hidden) never hears its finger lift: let go now, so that
// it is not found still pressed when it comes back.
void VirtualButton::OnDisabled() { m_IsPressed = false; }

void VirtualButton::OnPointerDown(const sf::UiPointerEvent&) {
    m_IsPressed = true;
    OnPointerDownEvent.Invoke();
}

// The event system keeps the pointer with the control that took its down, so the up arrives
// here wherever the finger has gone.
void VirtualButton::OnPointerUp(const sf::UiPointerEvent&) {
    m_IsPressed = false;
    OnPointerUpEvent.Invoke();
}

void VirtualButton::OnPointerClick(const sf::UiPointerEvent&) { OnPointerClickEvent.Invoke(); }

void VirtualButton::OnFixedUpdate() {
    if (sf::UiImage* image = BGImage.get()) {
        if (sf::UiRect* rect = image->uiRect()) {
            const sf::Vec2 target = m_IsPressed ? m_PressSize : m_OriginalSize;
            sf::Vec2 size = target;
            if (useAnimation)
                size = sf::Vec2(sf::math::MoveTowards(sf::Vec3(rect->size(), 0), sf::Vec3(target, 0), animationSpeed));
            if (size != rect->size()) rect->SetSize(size);  // a resize re-lays the canvas out
        }
    }
    StepTouchControlAlpha(m_CanvasGroup.get(), m_IsPressed ? pressedAlpha : normalAlpha, buttonFadeAlpha,
                          fadeAlphaSpeed);
}

}  // namespace game

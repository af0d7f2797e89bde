// A press-and-hold touch button. It is pressed from the finger's down to its up, even when
// the finger slides off it meanwhile; its picture shrinks and its transparency changes while
// pressed. Other code polls IsPressed() or subscribes to the press, release and click events.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPointerEvent.h"

namespace game {

class VirtualButton : public sf::Component,
                      public sf::IUiPointerDownHandler,
                      public sf::IUiPointerUpHandler,
                      public sf::IUiPointerClickHandler {
public:
    sf::Ref<sf::UiImage> BGImage;
    float BGScaleWhenPress = 0.7f;
    bool useAnimation = false;
    float animationSpeed = 30;  // UI units per physics step
    float normalAlpha = 1;
    float pressedAlpha = 1;
    bool buttonFadeAlpha = false;
    float fadeAlphaSpeed = 0.1f;  // per physics step

    sf::Event<> OnPointerDownEvent;
    sf::Event<> OnPointerUpEvent;
    sf::Event<> OnPointerClickEvent;

    bool IsPressed() const { return m_IsPressed; }

    void OnPointerDown(const sf::UiPointerEvent& e) override;
    void OnPointerUp(const sf::UiPointerEvent& e) override;
    void OnPointerClick(const sf::UiPointerEvent& e) override;

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnFixedUpdate() override;

private:
    sf::Vec2 m_OriginalSize{0};
    sf::Vec2 m_PressSize{0};
    bool m_IsPressed = false;
    sf::Ref<sf::UiCanvasGroup> m_CanvasGroup;
};

}  // namespace game

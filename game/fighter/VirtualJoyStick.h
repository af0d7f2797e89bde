// A fixed touch stick: a base whose rectangle is the stick's range and a knob that follows
// the finger up to the base's edge. Its value lies in the unit disc and drops to zero the
// moment the finger lifts, while the knob glides back to the centre each physics step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPointerEvent.h"

namespace game {

class VirtualJoyStick : public sf::Component,
                        public sf::IUiPointerDownHandler,
                        public sf::IUiDragHandler,
                        public sf::IUiPointerUpHandler {
public:
    sf::Ref<sf::UiImage> backgroundImage;
    sf::Ref<sf::UiImage> joystickImage;
    float joystickReturnRate = 20;  // UI units per physics step
    float normalAlpha = 1;
    float pressedAlpha = 1;
    bool joyStickFadeAlpha = false;
    float fadeAlphaSpeed = 0.1f;  // per physics step
    // Shown while this stick's own object is switched off and hidden while it is on, so that
    // the hand that used the stick is never left without a control (the right pad for the
    // right stick). None: nothing stands in.
    sf::Ref<sf::SceneObject> standIn;

    sf::Event<sf::Vec2> OnStartMoveEvent;
    sf::Event<sf::Vec2> OnMoveEvent;
    sf::Event<sf::Vec2> OnEndMoveEvent;

    bool IsPressed() const { return m_IsPressed; }
    sf::Vec2 GetInputVector() const { return m_CurrentInputVector; }

    void OnPointerDown(const sf::UiPointerEvent& e) override;
    void OnDrag(const sf::UiPointerEvent& e) override;
    void OnPointerUp(const sf::UiPointerEvent& e) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFixedUpdate() override;

    // Follows the finger at `screenPoint`: the value and the knob's place.
    void Touch(sf::Vec2 screenPoint);
    // Only the finger that pressed the stick steers it; a second finger landing on it is
    // ignored until the first lifts.
    bool TakesPointer(const sf::UiPointerEvent& e) const { return m_IsPressed && e.pointerId == m_PointerId; }
    void Press(const sf::UiPointerEvent& e) {
        m_IsPressed = true;
        m_PointerId = e.pointerId;
    }

private:
    bool m_IsPressed = false;
    int m_PointerId = 0;
    sf::Vec2 m_CurrentInputVector{0};
    sf::Ref<sf::UiCanvasGroup> m_CanvasGroup;
};

}  // namespace game

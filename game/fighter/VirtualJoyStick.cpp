/*
 * Turns pointer events on the stick into an input vector and a knob position. A down claims one
 * pointer, drags of that pointer go through Touch again, and its up zeroes the vector; each fires
 * its event after the vector is updated, so subscribers and pollers agree. The physics step
 * changes only the visuals, taking the knob home and stepping the group's transparency, both by
 * m_IsPressed.
 */
#include "game/fighter/VirtualJoyStick.h"

#include <limits>

#include "engine/ui/UiRect.h"
#include "game/fighter/TouchControlFade.h"

namespace game {

void VirtualJoyStick::OnCreated() {
    sf::UiCanvasGroup* group = GetComponent<sf::UiCanvasGroup>();
    if (!group) group = object().AddComponent<sf::UiCanvasGroup>();
    m_CanvasGroup = group;
    if (group) group->alpha = normalAlpha;
}

void VirtualJoyStick::OnEnabled() {
    if (sf::SceneObject* other = standIn.get(); other && other->activeSelf()) other->SetActive(false);
}

// A stick switched off never hears its finger lift: let go now and hold no value meanwhile.
void VirtualJoyStick::OnDisabled() {
    m_IsPressed = false;
    m_CurrentInputVector = sf::Vec2(0);
    // Only the stick itself switched off hands over: a hidden panel or the stick's end takes
    // its stand-in along.
    if (object().activeSelf()) return;
    if (sf::SceneObject* other = standIn.get(); other && !other->activeSelf()) other->SetActive(true);
}

void VirtualJoyStick::Touch(sf::Vec2 screenPoint) {
    sf::UiImage* base = backgroundImage.get();
    sf::UiRect* baseRect = base ? base->uiRect() : nullptr;
    sf::Vec2 local;
    // With no base or no converted point, the vector and knob stay as they were, and the caller's
    // event carries the old vector.
    if (!baseRect || !baseRect->ScreenPointToLocal(screenPoint, local)) return;
    const sf::Vec2 size = baseRect->size();
    // The size is a divisor below.
    if (size.x <= 0 || size.y <= 0) return;

    // Half the base's size counts as 1: on a base 200 wide, a local x of 50 gives 2 * 50 / 200 =
    // 0.5, and the knob goes to 0.5 * 200 * 0.5 = 50.
    sf::Vec2 v(2 * local.x / size.x, 2 * local.y / size.y);
    // Only vectors longer than 1 are normalised, so smaller deflections keep their strength and a
    // zero vector is never normalised.
    if (glm::length(v) > 1) v = glm::normalize(v);
    if (sf::UiImage* knob = joystickImage.get()) {
        if (sf::UiRect* knobRect = knob->uiRect()) knobRect->SetAnchoredPosition(v * size * 0.5f);
    }
    m_CurrentInputVector = v;
}

void VirtualJoyStick::OnPointerDown(const sf::UiPointerEvent& e) {
    if (m_IsPressed) return;
    Press(e);
    Touch(e.position);
    OnStartMoveEvent.Invoke(m_CurrentInputVector);
}

void VirtualJoyStick::OnDrag(const sf::UiPointerEvent& e) {
    if (!TakesPointer(e)) return;
    Touch(e.position);
    OnMoveEvent.Invoke(m_CurrentInputVector);
}

void VirtualJoyStick::OnPointerUp(const sf::UiPointerEvent& e) {
    if (!TakesPointer(e)) return;
    m_IsPressed = false;
    m_CurrentInputVector = sf::Vec2(0);
    OnEndMoveEvent.Invoke(m_CurrentInputVector);
}

void VirtualJoyStick::OnFixedUpdate() {
    if (!m_IsPressed) {
        sf::UiImage* knob = joystickImage.get();
        if (sf::UiRect* knobRect = knob ? knob->uiRect() : nullptr) {
            const sf::Vec2 at = knobRect->anchoredPosition();
            // A knob already at the centre is not written again.
            if (glm::length(at) > std::numeric_limits<float>::epsilon()) {
                const sf::Vec3 back = sf::math::MoveTowards(sf::Vec3(at, 0), sf::Vec3(0), joystickReturnRate);
                knobRect->SetAnchoredPosition(sf::Vec2(back));
            }
        }
    }
    StepTouchControlAlpha(m_CanvasGroup.get(), m_IsPressed ? pressedAlpha : normalAlpha, joyStickFadeAlpha,
                          fadeAlphaSpeed);
}

}  // namespace game

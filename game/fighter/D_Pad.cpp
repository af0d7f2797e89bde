#include "game/fighter/D_Pad.h"

#include "engine/core/Time.h"

namespace game {
namespace {

bool Held(const sf::Ref<VirtualButton>& button) {
    const VirtualButton* b = button.get();
    return b && b->IsPressed();
}

// Both buttons of an axis held: the two moves cancel and the value stays.
float StepAxis(float value, bool positive, bool negative, float rise, float fall) {
    if (positive) value = sf::math::MoveTowards(value, 1.0f, rise);
    if (negative) value = sf::math::MoveTowards(value, -1.0f, rise);
    if (!positive && !negative) value = sf::math::MoveTowards(value, 0.0f, fall);
    return value;
}

}  // namespace

// A hidden pad's buttons are let go: it comes back at rest, not with the value it had.
void D_Pad::OnDisabled() {
    m_HorizontalValue = m_VerticalValue = 0;
    m_CurrentInputVector = sf::Vec2(0);
}

void D_Pad::OnUpdate() {
    const float dt = sf::Time::FrameTime();
    m_VerticalValue = StepAxis(m_VerticalValue, Held(upButton), Held(downButton), sensitive * dt, gravity * dt);
    m_HorizontalValue = StepAxis(m_HorizontalValue, Held(rightButton), Held(leftButton), sensitive * dt, gravity * dt);
    m_CurrentInputVector = {m_HorizontalValue, m_VerticalValue};
}

}  // namespace game

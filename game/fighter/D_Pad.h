// Four touch buttons that act as a two-axis stick: each axis ramps toward ±1 while one of its
// buttons is held and falls back to 0 when neither is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/fighter/VirtualButton.h"

namespace game {

class D_Pad : public sf::Component {
public:
    sf::Ref<VirtualButton> upButton;
    sf::Ref<VirtualButton> downButton;
    sf::Ref<VirtualButton> leftButton;
    sf::Ref<VirtualButton> rightButton;
    float sensitive = 0;  // per second toward ±1 while a button is held
    float gravity = 0;    // per second back toward 0

    // (horizontal, vertical)
    sf::Vec2 GetInputVector() const { return m_CurrentInputVector; }

protected:
    void OnDisabled() override;
    void OnUpdate() override;

private:
    float m_HorizontalValue = 0;
    float m_VerticalValue = 0;
    sf::Vec2 m_CurrentInputVector{0};
};

}  // namespace game

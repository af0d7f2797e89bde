// Sizes a battle instrument canvas by the player's HUD scale: its layout stays the one drawn
// for the reference resolution, and every piece grows or shrinks about its anchors. Follows a
// change of the setting on the next frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class HudScale : public sf::Component {
public:
    // The scale now shown.
    float appliedScale() const { return m_Applied; }

protected:
    void OnEnabled() override;
    void OnUpdate() override;

private:
    void Apply();

    sf::Vec2 m_Reference{0};  // the canvas's own reference resolution, at scale 1
    float m_Applied = 0;
};

}  // namespace game

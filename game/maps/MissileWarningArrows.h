// Arrows at the screen's edge that point toward every missile tracking the player while the
// missile alarm is on. The radar tells a missile is coming, not from where in the cockpit
// view; a missile behind the aircraft is the one a player loses, so each arrow shows which
// way to look (or break).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace sf {
class Camera;
class UiRect;
}  // namespace sf

namespace game {

class FighterRadarSystem;

class MissileWarningArrows : public sf::Component {
public:
    sf::Ref<FighterRadarSystem> radar;  // whose alarm turns the arrows on
    sf::Ref<sf::Camera> viewCamera;     // the view the arrows are drawn for
    sf::Ref<sf::UiRect> panel;          // the screen area the arrows ring
    std::vector<sf::Ref<sf::UiRect>> arrows;  // pictures pointing up, one per missile at most
    float edgeShare = 0.9f;                   // of the panel's half-size, where the ring runs

    // Which way on screen `target` lies from the view's centre: a unit vector, x right and y
    // up; a target behind the camera points the way it is off the view's back axis, and one
    // straight behind points down.
    static sf::Vec2 ScreenDirection(const sf::Camera& camera, const sf::Vec3& target);

    int shown() const { return m_Shown; }

    // Places the arrows once a frame where the camera shows the drawn poses.
    void FrameUpdate();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    int m_Shown = 0;
};

}  // namespace game

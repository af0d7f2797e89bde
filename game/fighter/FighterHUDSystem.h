// The flight HUD: speed and altitude read-outs and the flight-path marker in every view, and
// in the cockpit a pitch ladder and a heading tape. The widgets are scene data; the HUD only
// writes their texts, positions and rotations, once a frame after the camera has moved.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace game {

class FighterFlightSystem;

class FighterHUDSystem : public sf::Component {
public:
    struct VectorHUDInfo {
        sf::Ref<sf::UiRect> vector;       // the flight-path marker, a child of the panel
        sf::Ref<sf::UiRect> vectorPanel;  // the marker stays inside this rectangle
        float vectorSensitive = 1;        // 1: the marker sits where the velocity points on screen
    };
    struct SpeedAndAltInfo {
        sf::Ref<sf::UiText> speedText;  // km/h
        sf::Ref<sf::UiText> altText;    // metres
    };
    struct CockpitHUDInfo {
        sf::Ref<sf::SceneObject> cockpitPanel;  // shown only in the cockpit view
        sf::Ref<sf::UiRect> hLinesParent;       // turned to lie along the horizon
        sf::Ref<sf::UiRect> hLinesChild;        // the ladder, slid by the nose's pitch
        std::vector<sf::Ref<sf::UiRect>> DirectionSteps;  // heading tape ticks, left to right
        sf::Ref<sf::UiText> directionText;      // heading in whole degrees, "000" to "359"
        float pitchUnitsPerDegree = 10;         // ladder travel in UI units per degree of pitch
        float headingStepDegrees = 10;          // degrees between two ticks of the tape
        float headingUnitsPerDegree = 6;        // tape travel in UI units per degree of heading
    };

    sf::Ref<sf::SceneObject> HUDCanvas;
    sf::Ref<sf::Camera> HUD_Camera;
    sf::Ref<sf::Camera> mainCamera;  // none: the scene's main camera
    VectorHUDInfo vectorHUDInfo;
    SpeedAndAltInfo speedAndAltInfo;
    CockpitHUDInfo cockpitHUDInfo;

    static constexpr float MPS_To_KMPH = 3.6f;

    // True: the cockpit layout; false: the outside one. Calling again with the same value
    // changes nothing.
    void ShowCockpitHUDInterface(bool value);
    bool isCockpitLayout() const { return m_IsCockpit; }

    // What the read-outs last showed.
    int shownSpeed() const { return m_ShownSpeed; }
    int shownAltitude() const { return m_ShownAltitude; }
    int shownHeading() const { return m_ShownHeading; }

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnLateUpdate() override;

private:
    sf::Vec3 Velocity() const;  // m/s
    void SpeedAndAltUpdate(const sf::Vec3& velocity);
    void VectorUpdate(const sf::Vec3& velocity);
    void PitchLadderUpdate();
    void HeadingUpdate();
    void ApplyLayout();

    sf::Ref<FighterFlightSystem> m_FighterFlightSystem;
    sf::Vec3 m_LastPosition{0};
    bool m_HasLastPosition = false;
    bool m_IsCockpit = false;
    int m_ShownSpeed = -1;
    int m_ShownAltitude = -1;
    int m_ShownHeading = -1;
    std::vector<sf::Vec2> m_DirectionStepHomes;  // tick positions at heading zero
};

}  // namespace game

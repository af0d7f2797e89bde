// The flight HUD: speed and altitude read-outs and the flight-path marker in every view, and
// in the cockpit a pitch ladder and a heading tape. The widgets are scene data; the HUD only
// writes their texts, positions, sizes and rotations, once a frame after the camera has been
// placed where the picture is drawn from.
//
// The ladder is conformal: each rung lies over the direction it stands for, as the camera
// sees it, so the 10-degree rung covers a point 10 degrees above the horizon whatever the
// pitch, the field of view and the screen. Rungs that would reach into the heading tape, or
// stand for a direction behind the eye, are hidden.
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
        sf::Ref<sf::UiRect> hLinesChild;        // the ladder; its children are rungs and labels
        std::vector<sf::Ref<sf::UiRect>> DirectionSteps;  // heading tape ticks, left to right
        sf::Ref<sf::UiText> directionText;      // heading in whole degrees, "000" to "359"
        // How the ladder is laid out: a child at height y (from the ladder's centre) stands for
        // a pitch of y / pitchUnitsPerDegree degrees. Where it is drawn follows from the camera.
        float pitchUnitsPerDegree = 10;
        float ladderClearance = 8;              // UI units kept free below the heading tape
        float headingStepDegrees = 10;          // degrees between two ticks of the tape
        float headingUnitsPerDegree = 6;        // tape travel in UI units per degree of heading
        // Every headingLongTickEvery-th heading step (0, 30, 60 ... with the defaults) is a long
        // tick at the tick's own height, the others short at this share of it.
        int headingLongTickEvery = 3;
        float headingShortTickScale = 0.55f;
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
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

private:
    struct Rung {
        sf::Ref<sf::UiRect> rect;
        sf::Vec2 home{0};  // where the layout put it
        float pitch = 0;   // degrees it stands for
        bool shown = true;
    };

    void HUDUpdate();  // once a frame, after the camera is placed
    sf::Camera* ViewCamera() const;
    sf::Vec3 Velocity() const;  // m/s
    void SpeedAndAltUpdate(const sf::Vec3& velocity);
    void VectorUpdate(const sf::Vec3& velocity);
    void PitchLadderUpdate();
    void HeadingUpdate();
    void ApplyLayout();
    void CollectRungs();
    // UI units of the ladder's space per unit of tan(angle off the view's axis).
    float LadderFocalLength(const sf::Camera* camera) const;
    // The lowest point of the heading tape, in the cockpit panel's space (none: no tape).
    bool TapeBottom(float& bottom) const;

    sf::Ref<FighterFlightSystem> m_FighterFlightSystem;
    sf::Vec3 m_LastPosition{0};
    bool m_HasLastPosition = false;
    bool m_IsCockpit = false;
    int m_ShownSpeed = -1;
    int m_ShownAltitude = -1;
    int m_ShownHeading = -1;
    std::vector<sf::Vec2> m_DirectionStepHomes;  // tick positions at heading zero
    std::vector<sf::Vec2> m_DirectionStepSizes;  // tick sizes as laid out (long ticks)
    std::vector<Rung> m_Rungs;
};

}  // namespace game

// The player's radar: a heading-up square picture of the units round the aircraft. Each
// unit whose tag the item table lists gets a marker on a world-space map canvas laid flat
// over the battle area (one canvas unit a metre); an orthographic camera following the
// aircraft's position and heading looks down on it. Units out of range may show as arrows
// on the radar's edge. Missiles after the player are drawn too, and while one of them
// tracks the player within range the missile alarm sounds and its warning blinks, with the
// radar hidden as well. The radar zooms toward the main missile target by the weapon ring
// the target is inside.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "game/maps/MapMarkerBook.h"
#include "game/maps/MapPosition.h"

namespace sf {
class AudioSource;
class Camera;
class UiRect;
}  // namespace sf

namespace game {

class Pool;
class PoolItem;

class FighterRadarSystem : public sf::Component {
public:
    struct CircleInfo {
        sf::Ref<sf::UiRect> circleTransform;
        float radius = 2000;
    };
    struct CircleInfoArray {
        CircleInfo radarDetectCircle;
        CircleInfo missileAttackCircle;
        CircleInfo machineGunAttackCircle;
    };
    struct MapItemInfo {
        std::string tag;
        sf::SpritePtr unitSprite;
        sf::Color unitColor{1, 1, 1, 1};
        bool useDirectionSprite = false;
        sf::SpritePtr directionSprite;
        sf::Color directionSpriteColor{1, 1, 1, 1};
    };

    sf::Ref<sf::Transform> radarCameraRoot;
    sf::Ref<sf::Camera> radarCamera;
    sf::Ref<sf::UiRect> rootPanel_WorldSpace;
    sf::Ref<sf::UiRect> contentPanel_WorldSpace;
    sf::Ref<sf::UiRect> rootPanel;
    sf::Ref<sf::UiRect> backgroundPanel;
    sf::Ref<sf::UiRect> directionPanel;
    CircleInfoArray circleInfoArray;
    std::vector<MapItemInfo> mapItemInfos;
    sf::Ref<PoolItem> mapItemPrefab;
    float mapItemSize = 285;
    float mapSize = 0.35f;
    MapPosition mapPositon = MapPosition::TopRight;
    sf::Vec2 mapPositonOffSet{0};
    std::string missileTag = "Missile";
    sf::Ref<sf::SceneObject> missileAlertUI;
    sf::Ref<sf::AudioSource> missileAlertAudio;
    bool showWhenGameStart = true;

    // A unit and its marker, for every marker redrawn after its first frame.
    sf::Event<sf::SceneObject*, sf::SceneObject*> RadarUIItemAnimationEvent;

    void ShowUIMapOnScreen(bool show);
    void UpdateCamera();
    void SetPlayerRadarSystemPosition();
    void FadeScaleEvent(sf::SceneObject* AttackTarget);

    float CurrentCircleScale() const { return m_CurrentCircleScale; }
    float RadarRadius() const { return m_RadarRadius; }
    bool IsShowUIMap() const { return m_IsShowUIMap; }
    bool MissileAlertOn() const { return m_MissileAlert; }
    const MapMarkerBook& markers() const { return m_Markers; }

protected:
    void OnStarted() override;
    void OnLateUpdate() override;

private:
    // Units a map shows markers for at most: a crowded battle's fighters, units and missiles.
    static constexpr std::size_t kMarkerRoom = 128;
    float Range() const { return circleInfoArray.radarDetectCircle.radius; }
    float MarkerSize() const { return mapItemSize * 0.1f + mapItemSize / m_CurrentCircleScale; }
    sf::Vec3 RadarFrameOffset(const sf::SceneObject& unit) const;
    bool InRange(const sf::Vec3& d) const { return std::abs(d.x) < Range() && std::abs(d.z) < Range(); }
    void Draw();
    void DrawUnits(const MapItemInfo& info);
    void DrawMissiles(const MapItemInfo& info);
    bool IsMissileAfterMe(const sf::SceneObject& missileObject, bool& tracking) const;
    // The marker of `unit`, drawn as a unit or as an edge arrow; `existed` is whether it was
    // there before this frame.
    sf::SceneObject* DrawMarker(sf::SceneObject& unit, const sf::Vec3& d, const MapItemInfo& info, bool arrow,
                                bool& existed);
    void CheckMissilesWhileHidden();
    void UpdateAlert(bool alert);

    float m_MissileAlertTimer = 0;
    float m_CurrentCircleScale = 1;
    float m_RadarRadius = 0;
    sf::Vec2 m_RadarCenterPosition{0};
    MapMarkerBook m_Markers;
    sf::Ref<game::Pool> m_RadarUIItemPool;
    bool m_IsShowUIMap = false;
    bool m_MissileAlert = false;
};

}  // namespace game

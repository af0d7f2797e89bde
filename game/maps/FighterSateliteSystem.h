// The overview map the player can show instead of the radar: a fixed orthographic camera
// looks down on a world-space map canvas, and every listed unit in its view gets a marker.
// No arrows, no zoom, no rings, no alarm; nothing moves its camera.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "game/maps/MapMarkerBook.h"
#include "game/maps/MapPosition.h"

namespace sf {
class Camera;
class UiRect;
}  // namespace sf

namespace game {

class Pool;
class PoolItem;

class FighterSateliteSystem : public sf::Component {
public:
    struct MapItemInfo {
        std::string tag;
        sf::SpritePtr sprite;
        sf::Color color{1, 1, 1, 1};
    };

    sf::Ref<sf::Transform> sateliteCameraRoot;
    sf::Ref<sf::Camera> sateliteCamera;
    sf::Ref<sf::UiRect> rootPanel_WorldSpace;
    sf::Ref<sf::UiRect> contentPanel_WorldSpace;
    sf::Ref<sf::UiRect> rootPanel;
    sf::Ref<sf::UiRect> backgroundPanel;
    std::vector<MapItemInfo> mapItemInfos;
    sf::Ref<PoolItem> mapItemPrefab;
    float mapItemSize = 500;
    float mapSize = 0.4f;
    MapPosition mapPosition = MapPosition::TopRight;
    sf::Vec2 mapPositionOffSet{0};
    bool showWhenGameStart = false;

    void ShowUIMapOnScreen(bool show);
    void SetPlayerSateliteMapPosition();

    bool IsShowUIMap() const { return m_IsShowUIMap; }
    const MapMarkerBook& markers() const { return m_Markers; }

protected:
    void OnStarted() override;
    void OnLateUpdate() override;

private:
    // Units a map shows markers for at most: a crowded battle's fighters, units and missiles.
    static constexpr std::size_t kMarkerRoom = 128;
    void Draw();

    sf::Ref<game::Pool> m_SateliteMapUIItemPool;
    MapMarkerBook m_Markers;
    bool m_IsShowUIMap = false;
};

}  // namespace game

// The battle area of a level: a rectangle centred on this component, validBattleAreaWidth
// along x by validBattleAreaLength along z, with a band of invalidBattleAreaThickness round
// it. It also sizes the world-space map canvases that the radar and the satellite map draw
// on, one canvas unit a metre, the band drawn as a frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace sf {
class UiRect;
}

namespace game {

struct UIPanel_WorldSpace {
    sf::Ref<sf::UiRect> rootPanel;
    sf::Ref<sf::UiRect> environmentPanel;  // carries the UIRectangle that draws the band
    sf::Ref<sf::UiRect> battleAreaPanel;
    sf::Ref<sf::UiRect> battleAreaOutlinePanel;
    sf::Ref<sf::UiRect> contentPanel;      // the map markers, at (world x, world z, 0)

    bool Complete() const;
};

class EnvironmentAreaSettings : public sf::Component {
public:
    float validBattleAreaWidth = 35000;
    float validBattleAreaLength = 35000;
    float invalidBattleAreaThickness = 35000;
    sf::Ref<sf::UiRect> UICanvas_WorldSpace;
    UIPanel_WorldSpace radarMap_UIPanels;
    UIPanel_WorldSpace sateliteMap_UIPanels;
    bool active = true;

    float handeVisualScaleFactor() const { return 1; }

    // Inside the valid area, edges included; height does not count.
    bool Contains(const sf::Vec3& position) const;

    void SetPositionToTheSceneCenter();
    void Set_UICanvas_WorldSpace();
    void SetRadarMapUI_UICanvasWorldSpace();
    void SetSateliteMapUI_UICanvasWorldSpace();
    // All four, in that order: what a battle scene runs once as it is built.
    void SetUpAll();

private:
    sf::Vec2 WholeArea() const;
    void LayOut(UIPanel_WorldSpace& panels) const;
};

}  // namespace game

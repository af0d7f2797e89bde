/*
 * Answers whether a point lies in the playable rectangle and fits the map canvases to that
 * rectangle and its outer band. The sizes come from the three size fields, and Contains measures
 * from this component's position, so moving it moves the area. SetUpAll runs the four set-up steps
 * in turn; each returns early when active is false, and a step lacking its panels logs an error
 * without stopping the later ones.
 */
#include "game/maps/EnvironmentAreaSettings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "game/fighter/UIRectangle.h"

namespace game {

bool UIPanel_WorldSpace::Complete() const {
    return rootPanel && environmentPanel && battleAreaPanel && battleAreaOutlinePanel && contentPanel;
}

bool EnvironmentAreaSettings::Contains(const sf::Vec3& position) const {
    const sf::Vec3 centre = transform().position();
    // With the default width of 35000, an x offset of exactly 17500 is still inside.
    return std::abs(position.x - centre.x) <= validBattleAreaWidth * 0.5f &&
           std::abs(position.z - centre.z) <= validBattleAreaLength * 0.5f;
}

sf::Vec2 EnvironmentAreaSettings::WholeArea() const {
    // The band lies on both sides, hence twice its thickness: the defaults give 35000 + 2 * 35000
    // = 105000 on each axis.
    return {validBattleAreaWidth + 2 * invalidBattleAreaThickness, validBattleAreaLength + 2 * invalidBattleAreaThickness};
}

void EnvironmentAreaSettings::SetPositionToTheSceneCenter() {
    if (!active) return;
    transform().SetPositionAndRotation(sf::Vec3(0), sf::math::Identity);
    transform().SetLocalScale(sf::Vec3(1));
}

void EnvironmentAreaSettings::Set_UICanvas_WorldSpace() {
    if (!active) return;
    sf::UiRect* canvas = UICanvas_WorldSpace.get();
    if (!canvas) {
        sf::Log::Error("please set the UI Canvas which render mode is world Space to the EnvironmentAreaSettings Component in the scene!");
        return;
    }
    canvas->SetSize(WholeArea());
}

// Dereferences the five panels unchecked, so callers test Complete() first.
void EnvironmentAreaSettings::LayOut(UIPanel_WorldSpace& panels) const {
    const sf::Vec2 whole = WholeArea(), valid(validBattleAreaWidth, validBattleAreaLength);
    panels.rootPanel->SetSize(whole);
    panels.environmentPanel->SetSize(whole);
    // The UIRectangle is optional: without it the panel is still sized, but no band thickness is
    // set.
    if (auto* band = panels.environmentPanel->GetComponent<UIRectangle>()) band->SetThickness(invalidBattleAreaThickness);
    panels.battleAreaPanel->SetSize(valid);
    panels.battleAreaOutlinePanel->SetSize(valid);
    panels.contentPanel->SetSize(whole);
}

void EnvironmentAreaSettings::SetRadarMapUI_UICanvasWorldSpace() {
    if (!active) return;
    if (!radarMap_UIPanels.Complete()) {
        sf::Log::Error("please set the radar map UI panels of the EnvironmentAreaSettings Component in the scene!");
        return;
    }
    LayOut(radarMap_UIPanels);
}

void EnvironmentAreaSettings::SetSateliteMapUI_UICanvasWorldSpace() {
    if (!active) return;
    if (!sateliteMap_UIPanels.Complete()) {
        sf::Log::Error("please set the satelite map UI panels of the EnvironmentAreaSettings Component in the scene!");
        return;
    }
    LayOut(sateliteMap_UIPanels);
}

void EnvironmentAreaSettings::SetUpAll() {
    SetPositionToTheSceneCenter();
    Set_UICanvas_WorldSpace();
    SetRadarMapUI_UICanvasWorldSpace();
    SetSateliteMapUI_UICanvasWorldSpace();
}

}  // namespace game

/*
 * Draws each listed unit that lies in the fixed camera's view as a marker at its world position.
 * OnStarted prepares the pool and the marker room before the first draw, and OnLateUpdate redraws
 * only while the map is shown. The centre and extent of the view are read from the camera at each
 * draw, so no separate range setting has to agree with it.
 */
#include "game/maps/FighterSateliteSystem.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"

namespace game {

void FighterSateliteSystem::OnStarted() {
    if (PoolItem* prefab = mapItemPrefab.get())
        m_SateliteMapUIItemPool = PoolManager::GetInstance()->GetPool_AutoCreate(prefab);
    sf::UiRect* panel = contentPanel_WorldSpace.get();
    m_Markers.Reserve(kMarkerRoom, panel ? &panel->transform() : nullptr);
    // Each waiting marker gets room for every sprite it may be handed.
    if (const Pool* pool = m_SateliteMapUIItemPool.get()) {
        for (std::size_t i = 0; i < pool->GameObjectQueue().size(); ++i) {
            sf::SceneObject* waiting = pool->GameObjectQueue()[i];
            sf::UiImage* image = waiting ? waiting->GetComponent<sf::UiImage>() : nullptr;
            if (!image) continue;
            for (const MapItemInfo& info : mapItemInfos) image->PrepareForSprite(info.sprite);
        }
    }
    SetPlayerSateliteMapPosition();
    ShowUIMapOnScreen(showWhenGameStart);
}

void FighterSateliteSystem::SetPlayerSateliteMapPosition() {
    LayOutMapSquare(rootPanel.get(), backgroundPanel.get(), mapSize, mapPosition, mapPositionOffSet);
}

void FighterSateliteSystem::ShowUIMapOnScreen(bool show) {
    for (sf::UiRect* panel : {rootPanel_WorldSpace.get(), rootPanel.get()})
        if (panel) panel->object().SetActive(show);
    if (!show) {
        m_IsShowUIMap = false;
        return;
    }
    // Markers left from the last showing go back to the pool first, as nothing updates them while
    // the map is hidden.
    m_Markers.Clear();
    Draw();
    m_IsShowUIMap = true;
}

void FighterSateliteSystem::OnLateUpdate() {
    if (m_IsShowUIMap) Draw();
}

void FighterSateliteSystem::Draw() {
    SetPlayerSateliteMapPosition();
    game::Pool* pool = m_SateliteMapUIItemPool.get();
    sf::UiRect* panel = contentPanel_WorldSpace.get();
    const sf::Transform* root = sateliteCameraRoot.get();
    const sf::Camera* camera = sateliteCamera.get();
    // The square is already laid out by now; lacking one of these only leaves the markers as they
    // were.
    if (!pool || !panel || !root || !camera) return;
    const sf::Vec3 c = root->position();
    const float s = camera->orthographicSize;
    static std::vector<sf::SceneObject*> found = sf::World::TagSearchList();  // kept between frames: searching allocates nothing
    for (const MapItemInfo& info : mapItemInfos) {
        world().FindObjectsWithTag(info.tag, found);
        for (sf::SceneObject* unit : found) {
            const sf::Vec3 p = unit->transform().position();
            // The view is taken as a square reaching s each way from the camera root, edges
            // excluded: with s = 5000 and the root at x 0, a unit at x 4999 shows and one at 5000
            // does not.
            if (!(std::abs(p.x - c.x) < s && std::abs(p.z - c.z) < s)) {
                m_Markers.Remove(unit);
                continue;
            }
            bool made = false;
            sf::SceneObject* marker = m_Markers.FindOrMake(*unit, *pool, panel->transform(), made);
            if (!marker) continue;
            sf::Transform& t = marker->transform();
            t.SetLocalScale(sf::Vec3(1));
            t.SetLocalPosition({p.x, p.z, 0});
            t.SetLocalRotation(sf::math::Euler(0, 0, -sf::math::EulerAngles(unit->transform().rotation()).y));
            if (auto* rect = marker->GetComponent<sf::UiRect>()) rect->SetSizeDelta(sf::Vec2(mapItemSize * 10));
            if (auto* image = marker->GetComponent<sf::UiImage>()) {
                image->SetSprite(info.sprite);
                image->SetColor(info.color);
            }
        }
    }
    // A unit the search does not return never reaches the Remove above, so markers of gone or
    // inactive units are cleared here.
    m_Markers.RemoveInvalid();
}

}  // namespace game

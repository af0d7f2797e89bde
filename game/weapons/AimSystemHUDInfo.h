// The aim HUD's scene data and run-time state: the panel markers live in, the marker
// template and its looks for hostile, friendly and locked units, the two lock cursors and the
// special-missile slot images.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/weapons/UISpriteItem.h"

namespace sf {
class Camera;
class UiImage;
class UiRect;
}  // namespace sf

namespace game {

class Pool;
class PoolItem;

struct AimSingleTargetHUDInfo {
    sf::Ref<sf::UiRect> aimCursor;
    float aimCursorSpeed = 200;  // panel units per second
    UISpriteItem targetLockedUISpriteItem;
    sf::Vec3 AimCursorOriginalAnchoredPos{0};
};

struct AimMultiTargetHUDInfo {
    sf::Ref<sf::SceneObject> aimMultiTargetPanel;
    sf::Ref<sf::UiRect> aimCursor;
    float aimCursorSpeed = 250;
    sf::Vec3 AimCursorOriginalAnchoredPos{0};
    UISpriteItem targetLockedUISpriteItem;
    sf::Ref<sf::SceneObject> missileAimUIPanel;
    sf::Ref<sf::SceneObject> missileAimUI;  // template of one slot image
    std::vector<sf::Ref<sf::UiImage>> MissileAimUIImageArray;
    sf::Color missileAimUIItemUnLockedColor{1, 1, 1, 0.5f};
    sf::Color missileAimUIItemLockedColor{1, 0.2f, 0.2f, 1};
};

// Unit to its marker. A flat list: a HUD holds a few dozen markers at most, and once it has
// seen its busiest frame, adding and removing entries allocates nothing.
class UIItemDictionary {
public:
    struct Entry {
        sf::Ref<sf::SceneObject> unit;
        sf::Ref<sf::SceneObject> item;
    };

    std::size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    void clear() { m_Entries.clear(); }
    void reserve(std::size_t count) { m_Entries.reserve(count); }
    auto begin() { return m_Entries.begin(); }
    auto end() { return m_Entries.end(); }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

    // The unit's marker, or none.
    sf::SceneObject* Find(const sf::SceneObject* unit) const {
        for (const Entry& e : m_Entries) {
            if (e.unit.get() == unit) return e.item.get();
        }
        return nullptr;
    }
    bool Contains(const sf::Ref<sf::SceneObject>& unit) const {
        for (const Entry& e : m_Entries) {
            if (e.unit == unit) return true;
        }
        return false;
    }
    void Add(sf::SceneObject* unit, sf::SceneObject* item) { m_Entries.push_back({unit, item}); }
    // Removes the unit's entry (by identity, so a destroyed unit's entry too) and returns its
    // marker, or none.
    sf::SceneObject* Remove(const sf::Ref<sf::SceneObject>& unit) {
        for (std::size_t i = 0; i < m_Entries.size(); ++i) {
            if (!(m_Entries[i].unit == unit)) continue;
            sf::SceneObject* item = m_Entries[i].item.get();
            m_Entries[i] = m_Entries.back();
            m_Entries.pop_back();
            return item;
        }
        return nullptr;
    }

private:
    std::vector<Entry> m_Entries;
};

struct AimSystemHUDInfo {
    sf::Ref<sf::Camera> UICamera;
    sf::Ref<sf::UiRect> UIPanel;
    // A marker: an image whose first two children are texts (label, name), with an animation
    // controller that blinks it while its bool "flash" is set.
    sf::Ref<PoolItem> UIItemPrefab;
    float unitUIItemSizeScale = 0.03f;  // of the panel's diagonal
    UISpriteItem targetUISpriteItem;
    std::string targetUILabelName = "TGT";
    sf::Color targetUILabelColor{1, 0.3f, 0.25f, 1};
    UISpriteItem allyUISpriteItem;
    std::string allyUILabelName = "Ally";
    sf::Color allyUILabelColor{0.4f, 0.8f, 1, 1};
    AimSingleTargetHUDInfo aimSingleTargetHUDInfo;
    AimMultiTargetHUDInfo aimMultiTargetHUDInfo;

    sf::Vec2 UnitUIItemSize{0};
    sf::Ref<game::Pool> UIItemPool;
    UIItemDictionary AimSystemGameObject_UIItemDic;
    std::vector<sf::Ref<sf::SceneObject>> ClearInvalidUIItemList;
};

}  // namespace game

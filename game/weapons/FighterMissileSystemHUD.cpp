// The aim HUD: a pooled marker over every unit in the seeker cone (one per unit, kept in a
// dictionary), the locked and blinking looks, the two lock cursors, and the slot images that
// count the special-missile locks.
#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Pool.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolManager.h"
#include "game/weapons/FighterMissileSystem.h"

namespace game {
namespace {

// Draws the aim display and keeps its markers in step with the units in sight. HUDInitialize finds
// the marker pool, notes where the two cursors rest and builds the slot images; without that pool
// no new marker can appear. The single and multi updates then run in a fixed order: size, clearing
// of dead entries, allies, lock state, targets. DrawMarker puts units into the dictionary, while
// ClearInvalidUIItems and RemoveUIItem take them out and hand their markers back to the pool.
constexpr const char* kFlash = "flash";

// A unit switched off anywhere up its hierarchy counts as gone, just like a null or destroyed one.
bool Live(const sf::SceneObject* unit) { return unit && !unit->isDestroyed() && unit->activeInHierarchy(); }

// An item with no animator, or with one that lacks the parameter, is left as it is, so prefabs
// without a blink still work here.
void SetFlash(sf::SceneObject& item, bool flash) {
    auto* animator = item.GetComponent<sf::AnimationController>();
    if (animator && animator->HasParameter(kFlash)) animator->SetBool(kFlash, flash);
}

// Accepts null because a dictionary entry can outlive its marker. An item without a PoolItem
// cannot be recycled and is merely hidden.
void ReturnToPool(sf::SceneObject* item) {
    if (!item) return;
    if (auto* pooled = item->GetComponent<PoolItem>()) pooled->Recycle();
    else item->SetActive(false);
}

sf::UiText* ChildText(sf::SceneObject& item, int index) {
    if (index >= item.transform().childCount()) return nullptr;
    return item.transform().GetChild(index)->object().GetComponent<sf::UiText>();
}

}  // namespace

// The order matters: the marker size is worked out before the cursors take it, and the cursors'
// rest positions are read before anything moves them.
void FighterMissileSystem::HUDInitialize() {
    AimSystemHUDInfo& hud = m_AimSystemHUDInfo;
    hud.AimSystemGameObject_UIItemDic.clear();
    hud.ClearInvalidUIItemList.clear();
    hud.AimSystemGameObject_UIItemDic.reserve(kTrackedUnits);
    hud.ClearInvalidUIItemList.reserve(kTrackedUnits);
    // The markers hang on the panel while they are out.
    if (sf::UiRect* panel = hud.UIPanel.get()) panel->transform().ReserveChildren(kTrackedUnits);
    UpdateUnitItemSize();
    PoolManager* pools = PoolManager::GetInstance();
    hud.UIItemPool = pools && hud.UIItemPrefab ? pools->GetPool_AutoCreate(hud.UIItemPrefab.get()) : nullptr;
    // A marker shows a target's look, a locked one's or an ally's: each waiting one gets room
    // for all of them now.
    if (const Pool* pool = hud.UIItemPool.get()) {
        // This reaches just the copies waiting in the queue at this moment; ones the pool makes
        // later do not pass through here.
        for (std::size_t i = 0; i < pool->GameObjectQueue().size(); ++i) {
            sf::SceneObject* waiting = pool->GameObjectQueue()[i];
            sf::UiImage* image = waiting ? waiting->GetComponent<sf::UiImage>() : nullptr;
            if (!image) continue;
            for (const UISpriteItem* look : {&hud.targetUISpriteItem, &hud.allyUISpriteItem,
                                             &hud.aimSingleTargetHUDInfo.targetLockedUISpriteItem,
                                             &hud.aimMultiTargetHUDInfo.targetLockedUISpriteItem})
                image->PrepareForSprite(look->sprite);
        }
    }

    for (auto* cursorInfo : {&hud.aimSingleTargetHUDInfo.aimCursor, &hud.aimMultiTargetHUDInfo.aimCursor}) {
        sf::UiRect* cursor = cursorInfo->get();
        if (!cursor) continue;
        cursor->SetSizeDelta(hud.UnitUIItemSize);
        const sf::Vec2 at = cursor->anchoredPosition();
        // The loop runs over the addresses of the two cursor references, so comparing addresses
        // tells which rest position belongs to the cursor in hand.
        sf::Vec3& rest = cursorInfo == &hud.aimSingleTargetHUDInfo.aimCursor
                             ? hud.aimSingleTargetHUDInfo.AimCursorOriginalAnchoredPos
                             : hud.aimMultiTargetHUDInfo.AimCursorOriginalAnchoredPos;
        // ResetCursor returns the cursor to this spot, so it has to be the position from the scene
        // and not one left by aiming.
        rest = sf::Vec3(at.x, at.y, 0);
        cursor->object().SetActive(false);
    }

    AimMultiTargetHUDInfo& multi = hud.aimMultiTargetHUDInfo;
    multi.MissileAimUIImageArray.clear();
    sf::SceneObject* slotTemplate = multi.missileAimUI.get();
    sf::SceneObject* slotPanel = multi.missileAimUIPanel.get();
    for (std::size_t i = 0; i < specialMissileInfoArray.size(); ++i) {
        sf::UiImage* image = nullptr;
        if (slotTemplate && slotPanel) {
            sf::SceneObject* made = world().Instantiate(*slotTemplate, &slotPanel->transform());
            if (made) {
                // An inactive template still has to give a visible copy.
                made->SetActive(true);
                image = made->GetComponent<sf::UiImage>();
            }
        }
        if (image) image->SetColor(multi.missileAimUIItemUnLockedColor);
        // A null is stored too when no image could be made, which keeps image i at index i;
        // MultiTargetHUDUpdate skips the nulls.
        multi.MissileAimUIImageArray.emplace_back(image);
    }
}

// Runs again at each HUD update, so the markers follow a panel that changes size. With no panel
// the last size stands.
void FighterMissileSystem::UpdateUnitItemSize() {
    AimSystemHUDInfo& hud = m_AimSystemHUDInfo;
    sf::UiRect* panel = hud.UIPanel.get();
    if (!panel) return;
    const sf::Vec2 size = panel->size();
    // The side is a share of the panel's diagonal: a panel of 800 by 600 has a diagonal of 1000,
    // and a scale of 0.05 makes markers 50 by 50.
    const float side = std::sqrt(size.x * size.x + size.y * size.y) * hud.unitUIItemSizeScale;
    hud.UnitUIItemSize = {side, side};
}

// Goes from world to screen to panel space, then shifts the origin to the centre. With the panel's
// centre at (400, 300), a local point of (500, 300) becomes (100, 0). On false the caller's point
// is left untouched.
bool FighterMissileSystem::PanelPoint(const sf::SceneObject& unit, sf::Vec2& point) const {
    sf::UiRect* panel = m_AimSystemHUDInfo.UIPanel.get();
    sf::Camera* camera = sf::Camera::main();
    if (!panel || !camera) return false;
    const sf::Vec3 screen = camera->WorldToScreenPoint(unit.transform().position());
    sf::Vec2 local{0};
    if (!panel->ScreenPointToLocal({screen.x, screen.y}, local)) return false;
    // Markers and cursors are anchored at the panel's centre.
    point = local - panel->rect().center();
    return true;
}

// Works in two passes because removing entries inside the first loop would change the dictionary
// while it is being walked. The list collects the dead units, and the second loop removes them.
void FighterMissileSystem::ClearInvalidUIItems() {
    AimSystemHUDInfo& hud = m_AimSystemHUDInfo;
    for (const auto& entry : hud.AimSystemGameObject_UIItemDic) {
        if (Live(entry.unit.get())) continue;
        ReturnToPool(entry.item.get());
        hud.ClearInvalidUIItemList.push_back(entry.unit);
    }
    for (const auto& unit : hud.ClearInvalidUIItemList) hud.AimSystemGameObject_UIItemDic.Remove(unit);
    // The list is a member that is reused, so it must be empty before the next call or old units
    // would be removed again.
    hud.ClearInvalidUIItemList.clear();
}

// Takes the marker from a unit that may still be alive, unlike ClearInvalidUIItems. A unit without
// an entry is ignored.
void FighterMissileSystem::RemoveUIItem(sf::SceneObject& unit) {
    auto& items = m_AimSystemHUDInfo.AimSystemGameObject_UIItemDic;
    const sf::Ref<sf::SceneObject> key(&unit);
    if (!items.Contains(key)) return;
    ReturnToPool(items.Remove(key));
}

// Looks up without creating: null means the unit has no marker now, or that none was asked for.
sf::SceneObject* FighterMissileSystem::MarkerOf(const sf::SceneObject* unit) const {
    return unit ? m_AimSystemHUDInfo.AimSystemGameObject_UIItemDic.Find(unit) : nullptr;
}

// Finds the unit's marker or takes one from the pool, then sets its place, size, look and texts
// afresh. All of that is needed on each call, as a pooled marker still carries what its previous
// unit gave it.
void FighterMissileSystem::DrawMarker(sf::SceneObject& unit, const std::string& label, const sf::Color& labelColor,
                                      const UISpriteItem& look, bool flash) {
    AimSystemHUDInfo& hud = m_AimSystemHUDInfo;
    sf::UiRect* panel = hud.UIPanel.get();
    if (!panel) return;
    sf::Vec2 point{0};
    PanelPoint(unit, point);

    sf::SceneObject* item = hud.AimSystemGameObject_UIItemDic.Find(&unit);
    if (!item) {
        // An entry whose marker went away (destroyed with its canvas) is dropped first.
        hud.AimSystemGameObject_UIItemDic.Remove(sf::Ref<sf::SceneObject>(&unit));
        game::Pool* pool = hud.UIItemPool.get();
        if (!pool) return;
        item = pool->SpawnGameObjectPoolItem(panel->transform().position(), sf::math::Identity);
        // The unit is not entered when the pool gives nothing, so the next draw simply tries
        // again.
        if (!item) return;
        hud.AimSystemGameObject_UIItemDic.Add(&unit, item);
    }

    if (item->transform().parent() != &panel->transform()) item->transform().SetParent(&panel->transform(), false);
    item->transform().SetLocalScale(sf::Vec3(1));
    if (auto* rect = item->GetComponent<sf::UiRect>()) {
        // PanelPoint measures from the panel's centre, so the anchors must sit there as well or
        // the marker would be offset.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition(point);
        rect->SetSizeDelta(hud.UnitUIItemSize);
    }
    if (auto* image = item->GetComponent<sf::UiImage>()) {
        // The sprite is replaced just when the look has changed, while the colour is written on
        // each draw.
        if (image->sprite() != look.sprite) image->SetSprite(look.sprite);
        image->SetColor(look.color);
    }
    // The prefab's child order counts here: child 0 shows the label and child 1 the unit's name. A
    // missing child or text is skipped.
    if (sf::UiText* text = ChildText(*item, 0)) {
        text->SetText(label);
        text->SetColor(labelColor);
    }
    if (sf::UiText* text = ChildText(*item, 1)) text->SetText(unit.name());
    // Written even when false, which stops a blink left over from an earlier state or unit.
    SetFlash(*item, flash);
}

void FighterMissileSystem::DrawAllyMarkers() {
    const AimSystemHUDInfo& hud = m_AimSystemHUDInfo;
    for (const auto& ref : m_AllyInSightViewList) {
        sf::SceneObject* unit = ref.get();
        // ClearInvalidUIItems cleans the dictionary but not this list, so a dead unit still listed
        // would otherwise get a marker again.
        if (!Live(unit)) continue;
        DrawMarker(*unit, hud.allyUILabelName, hud.allyUILabelColor, hud.allyUISpriteItem, false);
    }
}

// Dead entries go first, so their markers are back in the pool before new ones are requested.
// SingleLockUpdate comes before the target loop because the loop picks each look from the lock
// state.
void FighterMissileSystem::SingleTargetHUDUpdate() {
    UpdateUnitItemSize();
    ClearInvalidUIItems();
    DrawAllyMarkers();
    SingleLockUpdate();

    const AimSystemHUDInfo& hud = m_AimSystemHUDInfo;
    const SingleTargetStateInfo& s = singleTargetStateInfo;
    for (const auto& ref : m_TargetInSightViewList) {
        sf::SceneObject* unit = ref.get();
        if (!Live(unit)) continue;
        if (unit == s.target.get()) {
            // Both conditions are needed for the locked look and for aim assist. A current target
            // that is locked but out of range falls to the other branch and blinks; targets other
            // than the current one get the plain, steady look.
            if (s.isTargetInAttackRange && s.isTargetLocked) {
                DrawMarker(*unit, hud.targetUILabelName, hud.targetUILabelColor,
                           hud.aimSingleTargetHUDInfo.targetLockedUISpriteItem, false);
                AimAssistUpdate(*unit);
            } else {
                DrawMarker(*unit, hud.targetUILabelName, hud.targetUILabelColor, hud.targetUISpriteItem, true);
            }
        } else {
            DrawMarker(*unit, hud.targetUILabelName, hud.targetUILabelColor, hud.targetUISpriteItem, false);
        }
    }
}

// Follows the same order as the single mode, but several units can wear the locked look at once
// and no marker blinks.
void FighterMissileSystem::MultiTargetHUDUpdate() {
    UpdateUnitItemSize();
    ClearInvalidUIItems();
    DrawAllyMarkers();
    MultiLockUpdate();

    AimSystemHUDInfo& hud = m_AimSystemHUDInfo;
    for (const auto& ref : m_TargetInSightViewList) {
        sf::SceneObject* unit = ref.get();
        if (!Live(unit)) continue;
        const bool locked = multiTargetStateInfo.IsUnitLocked(unit);
        DrawMarker(*unit, hud.targetUILabelName, hud.targetUILabelColor,
                   locked ? hud.aimMultiTargetHUDInfo.targetLockedUISpriteItem : hud.targetUISpriteItem, false);
    }

    const int slots = static_cast<int>(multiTargetStateInfo.targetStateInfoArray.size());
    const int locked = multiTargetStateInfo.LockedTargetNum();
    // The tone is asked for just when every lock slot is filled. The test for more than zero slots
    // keeps an empty array from passing as full, since 0 equals 0.
    SetLockTone(slots > 0 && locked == slots);
    AimMultiTargetHUDInfo& multi = hud.aimMultiTargetHUDInfo;
    for (std::size_t i = 0; i < multi.MissileAimUIImageArray.size(); ++i) {
        if (sf::UiImage* image = multi.MissileAimUIImageArray[i].get()) {
            // The images show how many locks there are, not which slots hold them: with four
            // images and locks in slots 1 and 3, images 0 and 1 take the locked colour.
            image->SetColor(static_cast<int>(i) < locked ? multi.missileAimUIItemLockedColor
                                                         : multi.missileAimUIItemUnLockedColor);
        }
    }
}

// Restores size and place before hiding, so the cursor starts from its rest position when it is
// next shown. The stored z is not used.
void FighterMissileSystem::ResetCursor(sf::UiRect* cursor, const sf::Vec3& rest) {
    if (!cursor) return;
    cursor->SetSizeDelta(m_AimSystemHUDInfo.UnitUIItemSize);
    cursor->SetAnchoredPosition({rest.x, rest.y});
    if (cursor->object().activeSelf()) cursor->object().SetActive(false);
}

void FighterMissileSystem::ResetSingleCursor() {
    const AimSingleTargetHUDInfo& info = m_AimSystemHUDInfo.aimSingleTargetHUDInfo;
    ResetCursor(info.aimCursor.get(), info.AimCursorOriginalAnchoredPos);
}

void FighterMissileSystem::ResetMultiCursor() {
    const AimMultiTargetHUDInfo& info = m_AimSystemHUDInfo.aimMultiTargetHUDInfo;
    ResetCursor(info.aimCursor.get(), info.AimCursorOriginalAnchoredPos);
}

void FighterMissileSystem::ShowAimMultiTargetUIPanel(bool value) {
    if (sf::SceneObject* panel = m_AimSystemHUDInfo.aimMultiTargetHUDInfo.aimMultiTargetPanel.get()) panel->SetActive(value);
}

// The radar item belongs to the caller, so its blink is set and nothing else; it is neither
// entered in the dictionary nor pooled here.
void FighterMissileSystem::RadarSystemUIItemAnimationEvent(sf::SceneObject* unit, sf::SceneObject* radarUIItem) {
    if (!radarUIItem) return;
    SetFlash(*radarUIItem, IsRadarFlashUnit(unit));
}

}  // namespace game

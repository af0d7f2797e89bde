// The seeker: which units are in the cone, which one is selected or which one each special
// slot is assigned, and the cursor runs that turn an assignment into a lock.
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UiRect.h"
#include "game/fighter/SafeEvent.h"
#include "game/weapons/FighterMissileSystem.h"
#include "game/weapons/FighterMachineGunSystem.h"

namespace game {
namespace {

// The cone is inclusive at its edge; the angle comes out of an arc cosine, so a unit placed
// exactly on the edge must not fall out by a rounding error.
constexpr float kConeEdgeTolerance = 1e-3f;
// Compared with a squared distance in MoveCursorToward, so it stands for a gap of 0.00001 panel
// units, not 1e-10.
constexpr float kCursorArrived = 1e-10f;
constexpr float kAimAssistRate = 150;  // degrees per second

// A unit that is switched off but not destroyed counts as gone too, so a lock cannot outlive a
// unit that has merely been deactivated.
bool Live(const sf::SceneObject* unit) { return unit && !unit->isDestroyed() && unit->activeInHierarchy(); }

}  // namespace

// Height is ignored: (0, 50, 0) and (3, 0, 4) are 5 apart. AimMultiTarget ranks its targets by
// this, while InCone tests the full 3D distance.
float FighterMissileSystem::DistanceOnXZPlane(const sf::Vec3& position1, const sf::Vec3& position2) {
    const float dx = position1.x - position2.x, dz = position1.z - position2.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Needs specialMissileInfoArray to be filled already, because its size fixes the number of lock
// slots for the multi-target mode.
void FighterMissileSystem::AimInitialize() {
    CurrentAimMode = AimMode::SingleTarget;
    m_HalfFieldOfView = fieldOfView * 0.5f;
    // The seeker rebuilds these every frame: sized once for a crowded sky, so a frame that
    // sees more units than the one before still takes nothing from the heap.
    for (auto* list : {&m_AllyInSightViewList, &m_TargetInSightViewList, &m_TargetInAttackViewList, &m_TargetList}) {
        list->clear();
        list->reserve(kTrackedUnits);
    }
    m_TagScratch.reserve(kTrackedUnits);
    m_SortScratch.reserve(kTrackedUnits);
    singleTargetStateInfo = SingleTargetStateInfo{};
    multiTargetStateInfo = MultiTargetStateInfo(static_cast<int>(specialMissileInfoArray.size()));
    m_MainTargetRef.reset();
    // OnEnabled leaves the seeker alone until this is set, so the first enable does not reset
    // state that has not been built yet.
    m_AimInitialized = true;
}

// Both limits are inclusive. With a fieldOfView of 60 the half angle is 30, so a unit 30 degrees
// off the axis is in and one at 31 is out. Without an aimSystemTransform the fighter's own
// position and forward axis serve as the cone.
bool FighterMissileSystem::InCone(const sf::SceneObject& unit, float distanceLimit) const {
    const sf::Transform* aim = aimSystemTransform.get();
    if (!aim) aim = &transform();
    const sf::Vec3 to = unit.transform().position() - aim->position();
    if (sf::math::Magnitude(to) > distanceLimit) return false;
    return sf::math::Angle(to, aim->forward()) <= m_HalfFieldOfView + kConeEdgeTolerance;
}

// Also tidies the HUD as it goes: a tagged unit outside the sight cone loses its marker here, in
// the same pass that leaves it off the list.
void FighterMissileSystem::BuildInSightList(const std::vector<std::string>& tags,
                                            std::vector<sf::Ref<sf::SceneObject>>& list) {
    list.clear();
    for (const std::string& tag : tags) {
        m_TagScratch.clear();
        world().FindObjectsWithTag(tag, m_TagScratch);
        for (sf::SceneObject* unit : m_TagScratch) {
            // The fighter may carry one of the searched tags itself and must not become its own
            // ally or target.
            if (unit == &object()) continue;
            if (InCone(*unit, sightViewDistance)) list.emplace_back(unit);
            else RemoveUIItem(*unit);
        }
    }
}

void FighterMissileSystem::AimSingleTarget() {
    BuildInSightList(allyTagArray, m_AllyInSightViewList);
    BuildInSightList(targetTagArray, m_TargetInSightViewList);

    SingleTargetStateInfo& s = singleTargetStateInfo;
    const int n = static_cast<int>(m_TargetInSightViewList.size());
    // A selection is made only when there is none, so a selected target is kept even if the list
    // changes order. The index is wrapped because the list may have shrunk since it was set: index
    // 4 with 3 units in sight picks entry 1.
    if (n > 0 && !s.isSelectTarget) {
        s.currentTargetIndex %= n;
        s.target = m_TargetInSightViewList[static_cast<std::size_t>(s.currentTargetIndex)];
        s.isSelectTarget = true;
    } else if (n == 0) {
        UnlockSingleTarget();
        s.currentTargetIndex = 0;
    }

    sf::SceneObject* target = s.target.get();
    if (Live(target)) {
        // The selected target is tested against the cone itself, not looked up in the list, and
        // the wider sight limit matters only once the attack limit has failed.
        if (InCone(*target, attackViewDistance)) {
            s.isTargetInAttackRange = true;
            SafeEvent::Invoke(AttackTargetEvent, target);
            return;
        }
        if (!InCone(*target, sightViewDistance)) {
            // Clearing the selection here lets the next frame's pass pick another unit; until then
            // there is no target.
            UnlockSingleTarget();
        } else {
            // Still seen but out of reach: the lock is lost and must be made again from rest.
            s.isTargetInAttackRange = false;
            s.isTargetLocked = false;
            SetLockTone(false);
        }
    } else {
        UnlockSingleTarget();
    }
    // Carries null if the target was just unlocked, or the target still seen but out of reach. The
    // early return above raises the event itself, so listeners hear exactly one call per pass.
    SafeEvent::Invoke(AttackTargetEvent, s.target.get());
}

// currentTargetIndex is deliberately left alone: SwitchTarget calls this first and then steps on
// from the old index.
void FighterMissileSystem::UnlockSingleTarget() {
    SingleTargetStateInfo& s = singleTargetStateInfo;
    s.target.reset();
    s.isTargetInAttackRange = false;
    s.isTargetLocked = false;
    s.isSelectTarget = false;
    ResetSingleCursor();
    SetLockTone(false);
}

// Relies on AimSingleTarget having set the range flag earlier in the frame. The lock is made when
// the cursor, moved a step per call, reaches the target's marker point.
void FighterMissileSystem::SingleLockUpdate() {
    SingleTargetStateInfo& s = singleTargetStateInfo;
    AimSingleTargetHUDInfo& hud = m_AimSystemHUDInfo.aimSingleTargetHUDInfo;
    sf::SceneObject* target = s.target.get();
    sf::UiRect* cursor = hud.aimCursor.get();
    if (Live(target) && s.isTargetInAttackRange && !s.isTargetLocked) {
        if (!cursor) {
            // Without a cursor on screen there is nothing to wait for.
            s.isTargetLocked = true;
            SetLockTone(true);
            return;
        }
        cursor->object().SetActive(true);
        if (MoveCursorToward(*cursor, hud.aimCursorSpeed, *target)) {
            s.isTargetLocked = true;
            SetLockTone(true);
            ResetSingleCursor();
        }
        return;
    }
    // Reached when there is no target in range and also while a lock holds, so the cursor rests in
    // both cases.
    ResetSingleCursor();
}

// Turns the whole fighter, at most 150 degrees per second: 2.5 degrees in a frame of 1/60 s.
// RotateTowards limits the step, so a small error is closed without overshooting.
void FighterMissileSystem::AimAssistUpdate(sf::SceneObject& target) {
    const FighterMachineGunSystem* gun = machineGun.get();
    if (!gun || !gun->isGunFiring) return;
    sf::Transform& self = transform();
    const sf::Vec3 to = target.transform().position() - self.position();
    // A zero vector gives LookRotation no direction to face.
    if (sf::math::Magnitude(to) <= 0) return;
    const sf::Quat look = sf::math::LookRotation(to);
    self.SetRotation(sf::math::RotateTowards(self.rotation(), look, kAimAssistRate * sf::Time::FrameTime()));
}

void FighterMissileSystem::AimMultiTarget() {
    BuildInSightList(allyTagArray, m_AllyInSightViewList);
    m_TargetInSightViewList.clear();
    m_TargetInAttackViewList.clear();
    m_TargetList.clear();
    for (const std::string& tag : targetTagArray) {
        m_TagScratch.clear();
        world().FindObjectsWithTag(tag, m_TagScratch);
        for (sf::SceneObject* unit : m_TagScratch) {
            if (unit == &object()) continue;
            if (InCone(*unit, sightViewDistance)) {
                m_TargetInSightViewList.emplace_back(unit);
                // Tested only for units already in sight, so the attack list is always a subset of
                // the sight list.
                if (InCone(*unit, attackViewDistance)) m_TargetInAttackViewList.emplace_back(unit);
            } else {
                RemoveUIItem(*unit);
            }
        }
    }

    MultiTargetStateInfo& m = multiTargetStateInfo;
    const int count = static_cast<int>(m_TargetInAttackViewList.size());
    const int slots = static_cast<int>(m.targetStateInfoArray.size());
    m_MainTargetRef.reset();
    if (count > 0) {
        m.selectTargetStartIndex %= count;
        float farthest = 0;
        const sf::Vec3 self = transform().position();
        // Every slot gets a unit, wrapping round when there are fewer units than slots: with 2
        // units, 4 slots and a start index of 1 the entries are 1, 0, 1, 0, so slots can share a
        // unit.
        for (int k = 0; k < slots; ++k) {
            const sf::Ref<sf::SceneObject>& unit =
                m_TargetInAttackViewList[static_cast<std::size_t>((m.selectTargetStartIndex + k) % count)];
            m_TargetList.push_back(unit);
            const float d = DistanceOnXZPlane(self, unit->transform().position());
            // The main target is the farthest of the assigned units. Starting from 0 with >= means
            // the first one is accepted even at distance 0, and a tie goes to the later slot.
            if (d >= farthest) {
                farthest = d;
                m_MainTargetRef = unit;
            }
        }
    }

    if (!m_TargetList.empty()) {
        // Sorting changes only which slot holds which unit; the main target has already been
        // chosen.
        if (sortTargetList) {
            m_SortScratch.clear();
            for (const auto& unit : m_TargetList) {
                sf::Vec2 p{0};
                PanelPoint(*unit, p);
                m_SortScratch.emplace_back(p.x, unit);
            }
            std::sort(m_SortScratch.begin(), m_SortScratch.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t i = 0; i < m_SortScratch.size(); ++i) m_TargetList[i] = m_SortScratch[i].second;
        }
        // A non-empty m_TargetList holds exactly one entry per slot, which keeps this index in
        // range.
        for (int i = 0; i < slots; ++i) {
            m.targetStateInfoArray[static_cast<std::size_t>(i)].newTarget = m_TargetList[static_cast<std::size_t>(i)];
        }
        // The flag makes the unlock below run once when the last target goes, not on every empty
        // frame.
        m.isAllNewTargetNull = false;
    } else if (!m.isAllNewTargetNull) {
        UnLockMultiTarget();
        m.selectTargetStartIndex = 0;
    }
    SafeEvent::Invoke(AttackTargetEvent, m_MainTargetRef.get());
}

// Leaves selectTargetStartIndex to the callers, as SwitchTarget steps on from it. The cursor is
// put to rest by MultiLockUpdate, which sees the flag set here.
void FighterMissileSystem::UnLockMultiTarget() {
    MultiTargetStateInfo& m = multiTargetStateInfo;
    for (TargetStateInfo& slot : m.targetStateInfoArray) slot = TargetStateInfo{};
    m.currentIndex = 0;
    m.isAllNewTargetNull = true;
    SetLockTone(false);
}

// One cursor serves all slots in turn. It stays with the slot at currentIndex until that slot
// locks, then moves to the next; a slot that is already locked is passed over at one per call.
void FighterMissileSystem::MultiLockUpdate() {
    MultiTargetStateInfo& m = multiTargetStateInfo;
    AimMultiTargetHUDInfo& hud = m_AimSystemHUDInfo.aimMultiTargetHUDInfo;
    const int slots = static_cast<int>(m.targetStateInfoArray.size());
    if (m.isAllNewTargetNull || slots == 0) {
        ResetMultiCursor();
        return;
    }
    m.currentIndex %= slots;
    for (int i = 0; i < slots; ++i) {
        if (i == m.currentIndex) continue;
        TargetStateInfo& other = m.targetStateInfoArray[static_cast<std::size_t>(i)];
        // A waiting slot whose assignment changed takes the new unit at once but loses its lock,
        // which it regains only when its turn comes.
        if (other.currentTarget == other.newTarget) continue;
        other.currentTarget = Live(other.newTarget.get()) ? other.newTarget : sf::Ref<sf::SceneObject>();
        other.isLockingCurrentTarget = false;
        other.isLockedCurrentTarget = false;
    }

    TargetStateInfo& slot = m.targetStateInfoArray[static_cast<std::size_t>(m.currentIndex)];
    if (slot.isLockedCurrentTarget) {
        // The index is not advanced, so the next call starts locking the new unit in this same
        // slot.
        if (slot.currentTarget != slot.newTarget) {
            slot.isLockingCurrentTarget = false;
            slot.isLockedCurrentTarget = false;
            return;
        }
    } else {
        if (!Live(slot.newTarget.get())) {
            slot.isLockingCurrentTarget = false;
            ResetMultiCursor();
            return;
        }
        // If the unit being chased is gone, the run restarts on the new assignment instead of
        // finishing on a dead one.
        if (!Live(slot.currentTarget.get())) slot.isLockingCurrentTarget = false;
        if (!slot.isLockingCurrentTarget) {
            slot.currentTarget = slot.newTarget;
            slot.isLockingCurrentTarget = true;
        }
        // The assignment changed in mid-run: the cursor goes back to rest and the next call begins
        // again with the new unit.
        if (slot.newTarget != slot.currentTarget) {
            ResetMultiCursor();
            slot.isLockingCurrentTarget = false;
            return;
        }
        sf::UiRect* cursor = hud.aimCursor.get();
        if (cursor) {
            cursor->object().SetActive(true);
            // Returning here holds currentIndex on this slot while the cursor travels. With no
            // cursor the slot locks immediately.
            if (!MoveCursorToward(*cursor, hud.aimCursorSpeed, *slot.currentTarget)) return;
        }
        slot.isLockingCurrentTarget = false;
        slot.isLockedCurrentTarget = true;
        ResetMultiCursor();
    }
    m.currentIndex = (m.currentIndex + 1) % slots;
}

// With 10 units to go, a speed of 300 and a frame of 1/60 s, the step is 5 and the cursor moves
// halfway. Once the gap is no more than a step it lands exactly on the goal. A unit without a
// panel point leaves the cursor where it is and cannot be locked.
bool FighterMissileSystem::MoveCursorToward(sf::UiRect& cursor, float speed, const sf::SceneObject& unit) {
    sf::Vec2 goal{0};
    if (!PanelPoint(unit, goal)) return false;
    const sf::Vec2 at = cursor.anchoredPosition();
    const sf::Vec2 delta = goal - at;
    const float distance = sf::math::Magnitude(delta);
    const float step = speed * sf::Time::FrameTime();
    const sf::Vec2 next = distance <= step || distance <= 0 ? goal : at + delta * (step / distance);
    cursor.SetAnchoredPosition(next);
    const sf::Vec2 rest = goal - next;
    return rest.x * rest.x + rest.y * rest.y < kCursorArrived;
}

void FighterMissileSystem::SetLockTone(bool on) {
    if (sf::AudioSource* tone = targetLockedSound.get()) {
        // Written only on a change, so callers may repeat the same state every frame.
        if (tone->enabled() != on) tone->SetEnabled(on);
    }
}

// Drops the current lock even when only one unit is available, which must then be locked afresh.
// The index steps through the lists of the last aim pass, by sight range in single mode and attack
// range in multi mode; the next pass makes the actual selection.
void FighterMissileSystem::SwitchTarget() {
    if (CurrentAimMode == AimMode::MultiTarget) {
        UnLockMultiTarget();
        if (m_TargetInAttackViewList.empty()) return;
        multiTargetStateInfo.selectTargetStartIndex =
            (multiTargetStateInfo.selectTargetStartIndex + 1) % static_cast<int>(m_TargetInAttackViewList.size());
        return;
    }
    UnlockSingleTarget();
    if (m_TargetInSightViewList.empty()) return;
    singleTargetStateInfo.currentTargetIndex =
        (singleTargetStateInfo.currentTargetIndex + 1) % static_cast<int>(m_TargetInSightViewList.size());
}

void FighterMissileSystem::SwitchAimMode() {
    // Both modes are cleared because they share one lock tone and neither may carry a lock across
    // the switch.
    UnlockSingleTarget();
    UnLockMultiTarget();
    CurrentAimMode = CurrentAimMode == AimMode::SingleTarget ? AimMode::MultiTarget : AimMode::SingleTarget;
    ShowAimMultiTargetUIPanel(CurrentAimMode == AimMode::MultiTarget);
}

sf::SceneObject* FighterMissileSystem::CurrentTarget() const {
    if (CurrentAimMode == AimMode::MultiTarget) return m_MainTargetRef.get();
    return singleTargetStateInfo.target.get();
}

// Always false in multi-target mode, where locks are kept per slot.
bool FighterMissileSystem::IsTargetLocked() const {
    return CurrentAimMode == AimMode::SingleTarget && singleTargetStateInfo.target &&
           singleTargetStateInfo.isTargetInAttackRange && singleTargetStateInfo.isTargetLocked;
}

bool FighterMissileSystem::IsRadarFlashUnit(const sf::SceneObject* unit) const {
    // Without this, a null unit would equal the empty target of single-target mode and be reported
    // as flashing.
    if (!unit) return false;
    if (CurrentAimMode == AimMode::MultiTarget) return multiTargetStateInfo.IsUnitLocked(unit);
    return singleTargetStateInfo.target.get() == unit;
}

}  // namespace game

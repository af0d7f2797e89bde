// The launcher: loads the mounts from the stock, reloads emptied slots, fires general
// missiles one at a time in slot order and special missiles as a salvo, and switches between
// the two kinds (directly, or through the aircraft's bay door and pylon animations).
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/fighter/FighterAnimationSystem.h"
#include "game/fighter/FighterCameraSystem.h"
#include "game/progress/Weapon_SubDetail.h"
#include "game/weapons/FighterMissileSystem.h"
#include "game/weapons/Missile.h"
#include "game/weapons/Missile.h"
#include "game/weapons/MissileStateUISettings.h"

namespace game {
namespace {

// Carries missiles from stock to mount to launch. A weapon record sets a template and a stock,
// then MissileSystemInitialize fills the mounts; a launch empties a slot and starts its timer, and
// ReloadUpdate counts that down and loads the slot again. The current counts include the missiles
// on the mounts, so they fall at launch and not at loading. CurrentAimMode decides which kind
// fires. On the animated path the calls start a movement, and the matching event methods do the
// actual launch or switch.
constexpr int kFirstGeneralMissile = static_cast<int>(WpnNm::MSL1);
constexpr int kFirstSpecialMissile = static_cast<int>(WpnNm::SMSL1);

void SetFill(const MissileInfo& slot, float amount) {
    if (sf::UiImage* image = slot.stateImage.get()) image->SetFillAmount(amount);
}

// Null covers both an empty slot and a mounted object that has no Missile component.
Missile* MountedMissile(const MissileInfo& slot) {
    sf::SceneObject* o = slot.MissileGameObject.get();
    return o ? o->GetComponent<Missile>() : nullptr;
}

}  // namespace

void FighterMissileSystem::SetMslVal(const Weapon_SubDetail& record) { ApplyRecord(record, false); }

void FighterMissileSystem::SetSpecialMslVal(const Weapon_SubDetail& record) { ApplyRecord(record, true); }

// The stock is taken from the record even when no template matches it.
void FighterMissileSystem::ApplyRecord(const Weapon_SubDetail& record, bool special) {
    // The offset from the first weapon of its kind is the index, and both kinds index the same
    // array: MSL1 and SMSL1 each give 0, and a weapon two places after either gives 2.
    const int index = static_cast<int>(record.wpnNm_Value) - (special ? kFirstSpecialMissile : kFirstGeneralMissile);
    Missile* missileTemplate = nullptr;
    if (index >= 0 && index < static_cast<int>(missiles_Arr.size())) missileTemplate = missiles_Arr[static_cast<std::size_t>(index)].get();
    if (missileTemplate) {
        (special ? specialMisslePrefab : generalMisslePrefab) = missileTemplate;
        // These values go into the template itself, not into a copy, so LoadSlot can pass them on
        // to missiles the pool made earlier.
        missileTemplate->acceleration = static_cast<float>(record.speed);
        missileTemplate->hitAttackTargetDamage = record.power;
        missileTemplate->turnRate = static_cast<float>(record.rate);
    } else {
        // A record the scene has no missile for keeps the configured template rather than
        // mounting nothing.
        sf::Log::Warning(fmt::format("FighterMissileSystem: no missile template for weapon {0}",
                                     static_cast<int>(record.wpnNm_Value)));
    }
    (special ? specialMissileNum : generalMissileNum) = record.ammo;
    if (auto* indicator = MissileStateUISettings::instance()) indicator->SetColorTint(record.ammo > 0);
    // This sets up both kinds again, so applying a record for one kind also puts the other kind's
    // count back to its starting stock.
    MissileSystemInitialize();
}

// Takes an unfired missile off its mount and returns it to the pool. With CanReload false,
// ReloadUpdate leaves the slot empty until it is loaded directly or launched from again.
void FighterMissileSystem::UnloadSlot(MissileInfo& slot) {
    if (Missile* missile = MountedMissile(slot)) {
        // The layer is reset before recycling because the pool may hand this same copy to another
        // mount.
        missile->ResetCollisionDetectLayer();
        missile->Recycle();
    }
    slot.MissileGameObject.reset();
    slot.ReloadTimer = 0;
    slot.CanReload = false;
}

// Without a pool, a mount point or a usable missile the slot stays empty, and if it may reload,
// ReloadUpdate tries again at its next run. Loading does not touch the stock count.
void FighterMissileSystem::LoadSlot(MissileInfo& slot, game::Pool* pool) {
    sf::Transform* mount = slot.mountPoint.get();
    if (!pool || !mount) return;
    sf::SceneObject* spawned = pool->SpawnGameObjectPoolItem(mount->position(), mount->rotation());
    Missile* missile = spawned ? spawned->GetComponent<Missile>() : nullptr;
    if (!missile) return;
    // Copies waiting in the pool were made before a later record changed the template (two
    // records that share a template, or a record applied after the pool filled): they take
    // the template's statistics as they are now.
    sf::SceneObject* prefab = pool->Prefab();
    if (const Missile* source = prefab ? prefab->GetComponent<Missile>() : nullptr) {
        missile->acceleration = source->acceleration;
        missile->hitAttackTargetDamage = source->hitAttackTargetDamage;
        missile->turnRate = source->turnRate;
    }
    slot.MissileGameObject = spawned;
    // Comes after the statistics are copied, so the missile already has its current values when it
    // is tied to this fighter and mount.
    missile->Load(&object(), mount);
    slot.ReloadTimer = 0;
    SetFill(slot, 1);
}

void FighterMissileSystem::PreloadForLaunches(PoolManager& pools, Pool* pool, std::size_t mounts, float reloadTime) {
    // Each mount holds one and reloads every reloadTime, while those it fired fly out their
    // life: the pools hold that many missiles, trails and blasts from the start.
    const Missile* missile = pool && pool->Prefab() ? pool->Prefab()->GetComponent<Missile>() : nullptr;
    if (!missile || mounts == 0) return;
    const float life = missile->autoDestroyTime;
    // With a life of 10 and a reload time of 4, 10 / 4 rounds up to 3, plus one makes 4 in flight
    // per mount. Two mounts then need 2 * (1 + 4) = 10 copies. A reload time of zero would divide
    // by zero, so it counts as one in flight.
    const int inFlight = reloadTime > 0 ? static_cast<int>(std::ceil(life / reloadTime)) + 1 : 1;
    const int most = static_cast<int>(mounts) * (1 + inFlight);
    pool->PreloadUpTo(most);
    // Trails and blasts have pools of their own, each filled to the same number as the missiles.
    // Effects that are not set are skipped.
    const auto preload = [&](PoolItem* item, int copies) {
        if (!item) return;
        if (Pool* p = pools.GetPool_AutoCreate(item)) p->PreloadUpTo(copies);
    };
    for (const Missile::TrailEffectInfo& trail : missile->trailEffectInfoArray) preload(trail.trail.get(), most);
    for (const Missile::HitEffectInfo& hit : missile->hitEffectInfoArray) preload(hit.effect.get(), most);
    preload(missile->selfDestructEffectInfo.effect.get(), most);
}

// Mounted missiles go back first, while the slots still refer to them; the pools are looked up
// afterwards because a record may have changed the templates.
void FighterMissileSystem::MissileSystemInitialize() {
    for (auto* slots : {&generalMissileInfoArray, &specialMissileInfoArray}) {
        for (MissileInfo& slot : *slots) {
            if (slot.MissileGameObject) UnloadSlot(slot);
            // Starts each gauge at empty; LoadSlot fills those of the slots that get a missile.
            SetFill(slot, 0);
        }
    }
    // A negative stock becomes zero, which also keeps the number of slots to load from going below
    // zero.
    generalMissileNum = std::max(generalMissileNum, 0);
    specialMissileNum = std::max(specialMissileNum, 0);
    m_GeneraMissileCurrentNum = generalMissileNum;
    m_SpecialMissileCurrentNum = specialMissileNum;

    // With no manager both pools stay null and LoadSlot does nothing, but the rest of the setup
    // still runs.
    PoolManager* pools = PoolManager::GetInstance();
    if (!pools) sf::Log::Error("FighterMissileSystem: no pool manager in the scene, no missile can be loaded");
    m_GeneralMissilePool = pools && generalMisslePrefab ? pools->GetPool_AutoCreate(generalMisslePrefab.get()) : nullptr;
    m_SpecialMissilePool = pools && specialMisslePrefab ? pools->GetPool_AutoCreate(specialMisslePrefab.get()) : nullptr;

    // The pools are filled before the mounts draw from them.
    if (pools) {
        PreloadForLaunches(*pools, m_GeneralMissilePool.get(), generalMissileInfoArray.size(), generalMissileReloadTime);
        PreloadForLaunches(*pools, m_SpecialMissilePool.get(), specialMissileInfoArray.size(), specialMissileReloadTime);
    }

    // The first slots are loaded as far as the stock goes: with 4 slots, a stock of 3 loads slots
    // 0 to 2, while a stock of 9 or an infinite one loads 4.
    const auto loadable = [](const std::vector<MissileInfo>& slots, bool infinite, int stock) {
        const int n = static_cast<int>(slots.size());
        return infinite || stock >= n ? n : stock;
    };
    const int general = loadable(generalMissileInfoArray, generalMissileInfinite, generalMissileNum);
    for (int i = 0; i < general; ++i) LoadSlot(generalMissileInfoArray[static_cast<std::size_t>(i)], m_GeneralMissilePool.get());
    const int special = loadable(specialMissileInfoArray, specialMissileInfinite, specialMissileNum);
    for (int i = 0; i < special; ++i) LoadSlot(specialMissileInfoArray[static_cast<std::size_t>(i)], m_SpecialMissilePool.get());

    // The first velocity is measured from here; an old position would show up as a sudden leap in
    // speed.
    m_FighterPreviousFramePos = transform().position();
    m_FighterAnimationSystem = GetComponentInChildren<FighterAnimationSystem>(true);
}

void FighterMissileSystem::ReloadUpdate() {
    const float dt = sf::Time::FrameTime();
    const auto reload = [&](std::vector<MissileInfo>& slots, float reloadTime, game::Pool* pool) {
        for (MissileInfo& slot : slots) {
            // A slot that has a missile, or that the stock can no longer refill, is passed over.
            if (slot.MissileGameObject || !slot.CanReload) continue;
            if (slot.ReloadTimer > 0) {
                slot.ReloadTimer -= dt;
                // The gauge shows the share of the wait that is over: with a reload time of 5 and
                // 2 left, it stands at 0.6. Once the timer runs out, the missile is loaded at the
                // next update and not in this one.
                SetFill(slot, reloadTime > 0 ? (reloadTime - slot.ReloadTimer) / reloadTime : 1.0f);
            } else {
                LoadSlot(slot, pool);
            }
        }
    };
    const auto show = [&](sf::UiText* text, bool infinite, int stock) {
        if (!text) return;
        if (infinite) {
            text->SetText("∞");
            return;
        }
        // The number is written into a member buffer, which avoids building a string at each
        // update. Its length comes from the end pointer, so no terminator is needed.
        const auto end = fmt::format_to_n(m_NumTextScratch, sizeof(m_NumTextScratch) - 1, "{0}", stock).out;
        text->SetText(std::string_view(m_NumTextScratch, static_cast<std::size_t>(end - m_NumTextScratch)));
    };
    // generalMissileNum is the starting stock, which launches do not lower; what remains is in
    // m_GeneraMissileCurrentNum.
    if (generalMissileNum > 0) reload(generalMissileInfoArray, generalMissileReloadTime, m_GeneralMissilePool.get());
    show(generalMissileNumText.get(), generalMissileInfinite, m_GeneraMissileCurrentNum);
    reload(specialMissileInfoArray, specialMissileReloadTime, m_SpecialMissilePool.get());
    show(specialMissileNumText.get(), specialMissileInfinite, m_SpecialMissileCurrentNum);
}

// Velocity is distance moved over step time: 4 units in 0.02 seconds give 200 per second. A step
// of zero keeps the last velocity but still records the position. Launched missiles are given this
// value.
void FighterMissileSystem::OnFixedUpdate() {
    const sf::Vec3 position = transform().position();
    const float step = sf::Time::StepTime();
    if (step > 0) m_FighterCurrentVelocity = (position - m_FighterPreviousFramePos) / step;
    m_FighterPreviousFramePos = position;
}

void FighterMissileSystem::LaunchMissile() {
    if (!enabled()) return;  // a level flown without missiles switches them off
    if (CurrentAimMode == AimMode::MultiTarget) LaunchSpecialMissiles();
    else LaunchGeneralMissile();
}

void FighterMissileSystem::LaunchGeneralMissile() {
    const int n = static_cast<int>(generalMissileInfoArray.size());
    if (n == 0) return;
    // Brings the index back into range should the array have become shorter; the check for zero
    // slots above has to come first, as a remainder by zero is undefined.
    m_GeneralMissileIndex %= n;
    // A slot still reloading holds the next launch back, even when later slots are loaded.
    if (!generalMissileInfoArray[static_cast<std::size_t>(m_GeneralMissileIndex)].MissileGameObject) return;
    // A target that is merely being aimed at is not passed on; without a lock the missile is
    // launched with none.
    sf::SceneObject* target = singleTargetStateInfo.isTargetLocked ? singleTargetStateInfo.target.get() : nullptr;
    FireGeneralMissile(m_GeneralMissileIndex, target);
    m_GeneralMissileIndex = (m_GeneralMissileIndex + 1) % n;
}

// Shared by the direct launch and the animation event. The event brings its own index, so the
// range is checked here, and an event for an empty slot fires nothing.
void FighterMissileSystem::FireGeneralMissile(int index, sf::SceneObject* target) {
    if (index < 0 || index >= static_cast<int>(generalMissileInfoArray.size())) return;
    MissileInfo& slot = generalMissileInfoArray[static_cast<std::size_t>(index)];
    if (generalMissileNum > 0) {
        Missile* missile = MountedMissile(slot);
        if (!missile) return;
        missile->Launch(m_FighterCurrentVelocity, target);
        if (auto* camera = GetComponent<FighterCameraSystem>()) camera->MissileFireCamShakeInterace();
        // The slot lets go of the missile once it is launched, so a later unload cannot pull it
        // out of the air.
        slot.MissileGameObject.reset();
        slot.ReloadTimer = generalMissileReloadTime;
        SetFill(slot, 0);
        const int slots = static_cast<int>(generalMissileInfoArray.size());
        // Decided before the count drops, while it still includes this missile. With 4 slots and 6
        // missiles, the first two launches see 6 - 4 = 2 and 5 - 4 = 1 and reload; the third sees
        // 0 and does not, as the rest are already mounted. An infinite stock reloads regardless.
        slot.CanReload = m_GeneraMissileCurrentNum - slots <= 0 ? generalMissileInfinite : true;
        --m_GeneraMissileCurrentNum;
    }
    Tint(m_GeneraMissileCurrentNum > 0);
}

// Fires what is mounted in one call and skips empty slots. Slot i takes the target of lock i, so a
// slot with no lock launches without a target even when other locks exist.
void FighterMissileSystem::LaunchSpecialMissiles() {
    const int slots = static_cast<int>(specialMissileInfoArray.size());
    for (int i = 0; i < slots; ++i) {
        MissileInfo& slot = specialMissileInfoArray[static_cast<std::size_t>(i)];
        Missile* missile = MountedMissile(slot);
        if (!missile) continue;
        sf::SceneObject* target = nullptr;
        if (i < static_cast<int>(multiTargetStateInfo.targetStateInfoArray.size())) {
            const TargetStateInfo& lock = multiTargetStateInfo.targetStateInfoArray[static_cast<std::size_t>(i)];
            if (lock.isLockedCurrentTarget) target = lock.currentTarget.get();
        }
        missile->Launch(m_FighterCurrentVelocity, target);
        slot.MissileGameObject.reset();
        SetFill(slot, 0);
        slot.ReloadTimer = specialMissileReloadTime;
        // The count falls inside the loop, so each slot decides for itself: with 4 slots and 6
        // missiles, slots 0 and 1 reload while 2 and 3 stay empty, leaving a count of 2.
        slot.CanReload = m_SpecialMissileCurrentNum - slots <= 0 ? specialMissileInfinite : true;
        --m_SpecialMissileCurrentNum;
        Tint(m_SpecialMissileCurrentNum > 0);
    }
}

void FighterMissileSystem::Tint(bool green) const {
    if (auto* indicator = MissileStateUISettings::instance()) indicator->SetColorTint(green);
}

// SwitchAimMode has to run first, because the panels, audio and tint follow the mode it leaves
// behind.
void FighterMissileSystem::SwitchMissileType() {
    if (!missileTypeSwitchable) return;
    SwitchAimMode();
    const bool special = CurrentAimMode == AimMode::MultiTarget;
    if (sf::SceneObject* panel = specialMissileUIPanel.get()) panel->SetActive(special);
    if (sf::SceneObject* panel = generalMissileUIPanel.get()) panel->SetActive(!special);
    SelectMissileKind(special);
}

// Enables one kind's audio source and disables the other's, then tints the indicator by the stock
// of the chosen kind.
void FighterMissileSystem::SelectMissileKind(bool special) {
    sf::AudioSource* on = (special ? switchToSpecialMissile : switchToGeneralMissle).get();
    sf::AudioSource* off = (special ? switchToGeneralMissle : switchToSpecialMissile).get();
    if (on) on->SetEnabled(true);
    if (off) off->SetEnabled(false);
    Tint((special ? m_SpecialMissileCurrentNum : m_GeneraMissileCurrentNum) > 0);
}

// Special missiles fire at once, but only if the door state is true. A general missile merely
// starts its animation here and leaves the mount in LaunchGeneralMissileAnimationEvent.
void FighterMissileSystem::LaunchMissile_Animation() {
    if (!enabled()) return;
    FighterAnimationSystem* animation = m_FighterAnimationSystem.get();
    if (CurrentAimMode == AimMode::MultiTarget) {
        if (animation && animation->GetSpecialMissileDoor_State()) LaunchSpecialMissiles();
        return;
    }
    const int n = static_cast<int>(generalMissileInfoArray.size());
    if (n == 0 || !animation) return;
    m_GeneralMissileIndex %= n;
    if (!generalMissileInfoArray[static_cast<std::size_t>(m_GeneralMissileIndex)].MissileGameObject) return;
    // Until its event fires, the slot still holds its missile, so this check is what stops a
    // second start on the same mount.
    if (animation->GetLaunchGeneralMissile_State(m_GeneralMissileIndex)) return;
    animation->LaunchGeneralMissile_Animation(m_GeneralMissileIndex);
    // Moves on as soon as the animation starts, so the next call can use the next mount while this
    // one is still playing.
    m_GeneralMissileIndex = (m_GeneralMissileIndex + 1) % n;
}

// The lock is read when the event arrives, not when the launch was requested, so a lock lost or
// gained during the animation counts.
void FighterMissileSystem::LaunchGeneralMissileAnimationEvent(int generalMissileIndex) {
    sf::SceneObject* target = singleTargetStateInfo.isTargetLocked ? singleTargetStateInfo.target.get() : nullptr;
    FireGeneralMissile(generalMissileIndex, target);
}

// Just sets the door moving; the mode stays as it is until SwitchMissileType_AnimationEvent runs.
void FighterMissileSystem::SwitchMissileType_Animation() {
    FighterAnimationSystem* animation = m_FighterAnimationSystem.get();
    if (!animation || !missileTypeSwitchable) return;
    if (CurrentAimMode == AimMode::MultiTarget) animation->CloseSpecialMissileDoor();
    else animation->OpenSpecialMissileDoor();
}

// Sets the mode from its argument instead of toggling it, so a repeated event ends in the same
// mode: 0 means single target, other values mean multi target. Locks of both kinds are dropped
// before the mode changes, so none carries over.
void FighterMissileSystem::SwitchMissileType_AnimationEvent(int missileType) {
    UnlockSingleTarget();
    UnLockMultiTarget();
    CurrentAimMode = missileType != 0 ? AimMode::MultiTarget : AimMode::SingleTarget;
    const bool special = CurrentAimMode == AimMode::MultiTarget;
    ShowAimMultiTargetUIPanel(special);
    if (sf::SceneObject* panel = specialMissileUIPanel.get()) panel->SetActive(special);
    if (sf::SceneObject* panel = generalMissileUIPanel.get()) panel->SetActive(!special);
    SelectMissileKind(special);
}

}  // namespace game

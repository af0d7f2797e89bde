/*
 * Keeps a set of mounts filled from a missile pool and a limited or unlimited supply.
 * ResetSettings empties the mounts, restores the supply and loads as many as it allows.
 * LaunchMissile then frees a mount, decides at once whether it may be refilled and starts its
 * timer; OnUpdate counts that timer down through Reload and loads the next missile. The supply
 * drops at launch, not at loading, because mounted missiles are already part of it.
 */
#include "game/ai/AIFighterMissileSystem.h"

#include <algorithm>

#include "engine/core/StateDigest.h"
#include "engine/core/Time.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/weapons/Missile.h"

namespace game {

using sf::Vec3;

namespace {
// Null both for an empty mount and for a mounted object without a Missile.
Missile* MissileOf(const AIFighterMissileSystem::MissileInfo& mount) {
    sf::SceneObject* object = mount.MissileGameObject.get();
    return object ? object->GetComponent<Missile>() : nullptr;
}
}  // namespace

void AIFighterMissileSystem::OnStarted() {
    ResetSettings();
    m_HasBeenInit = true;
}

// A pooled fighter handed out again gives back what it still carries and fills up afresh.
void AIFighterMissileSystem::OnEnabled() {
    if (m_HasBeenInit) ResetSettings();
}

void AIFighterMissileSystem::ResetSettings() {
    const int mounts = static_cast<int>(missileInfoArray.size());
    // The old missiles must go first: LoadMissile overwrites the mount's reference, and a missile
    // still held there could no longer be recycled from here.
    for (int i = 0; i < mounts; ++i) UnLoadMissile(i);
    missileNum = std::max(0, missileNum);
    m_MissileCurrentNum = missileNum;
    int loaded = mounts;
    // A supply of 2 on four mounts fills mounts 0 and 1 and leaves the others empty; an unlimited
    // supply fills them all.
    if (missileNum < loaded && !missileInfinite) loaded = missileNum;
    if (!m_MissilePool) {
        PoolManager* manager = PoolManager::GetInstance();
        if (PoolItem* prefab = misslePrefab.get(); manager && prefab) m_MissilePool = manager->GetPool_AutoCreate(prefab);
    }
    for (int i = 0; i < loaded; ++i) LoadMissile(i);
    m_FighterPreviousFramePos = transform().position();
    m_FighterCurrentVelocity = Vec3(0);
}

bool AIFighterMissileSystem::ValidIndex(int missileIndex) const {
    return missileIndex >= 0 && missileIndex < static_cast<int>(missileInfoArray.size());
}

bool AIFighterMissileSystem::IfMissileHasBeenLoaded(int missileIndex) const {
    return ValidIndex(missileIndex) && missileInfoArray[static_cast<std::size_t>(missileIndex)].MissileGameObject;
}

// Expects an empty mount, which both callers here ensure. A mount without a point uses the
// fighter's own transform. If no missile can be spawned the mount stays empty, and one that may be
// refilled is tried again on the next update.
void AIFighterMissileSystem::LoadMissile(int missileIndex) {
    game::Pool* pool = m_MissilePool.get();
    if (!pool || !ValidIndex(missileIndex)) return;
    MissileInfo& mount = missileInfoArray[static_cast<std::size_t>(missileIndex)];
    sf::Transform* point = mount.mountPoint.get();
    const sf::Transform& at = point ? *point : transform();
    sf::SceneObject* spawned = pool->SpawnGameObjectPoolItem(at.position(), at.rotation());
    if (!spawned) return;
    mount.MissileGameObject = spawned;
    if (Missile* missile = spawned->GetComponent<Missile>()) missile->Load(&object(), point ? point : &transform());
    mount.ReloadTimer = 0;
}

// Gives a mounted missile back without launching it, so the supply is not charged. An empty mount
// or a bad index is left alone.
void AIFighterMissileSystem::UnLoadMissile(int missileIndex) {
    if (!ValidIndex(missileIndex)) return;
    MissileInfo& mount = missileInfoArray[static_cast<std::size_t>(missileIndex)];
    sf::SceneObject* mounted = mount.MissileGameObject.get();
    if (!mounted) return;
    if (Missile* missile = mounted->GetComponent<Missile>()) {
        missile->ResetCollisionDetectLayer();
        missile->Recycle();
    }
    mount.MissileGameObject = nullptr;
    mount.ReloadTimer = 0;
    mount.CanReload = false;
}

void AIFighterMissileSystem::LaunchMissile(int missileIndex, sf::SceneObject* target) {
    if (!IfMissileHasBeenLoaded(missileIndex)) return;
    MissileInfo& mount = missileInfoArray[static_cast<std::size_t>(missileIndex)];
    if (Missile* missile = MissileOf(mount)) missile->Launch(m_FighterCurrentVelocity, target);
    // The mount lets go of the launched missile, so a later reset cannot recycle it in flight.
    mount.MissileGameObject = nullptr;
    mount.ReloadTimer = missileReloadTime;
    // Only a missile beyond those already filling the mounts can refill this one.
    const int mounts = static_cast<int>(missileInfoArray.size());
    // Tested before the supply drops. With four mounts and 6 missiles, the launches at 6 and 5
    // earn a refill (2 and 1 to spare), while the one at 4 leaves its mount empty.
    mount.CanReload = m_MissileCurrentNum - mounts > 0 ? true : missileInfinite;
    m_MissileCurrentNum -= 1;
}

void AIFighterMissileSystem::OnFixedUpdate() { CalculateFighterCurrentVelocity(); }

void AIFighterMissileSystem::CalculateFighterCurrentVelocity() {
    const float dt = sf::Time::FrameTime();
    const Vec3 position = transform().position();
    // A step without elapsed time keeps the previous velocity rather than dividing by zero.
    if (dt > 0) m_FighterCurrentVelocity = (position - m_FighterPreviousFramePos) / dt;
    m_FighterPreviousFramePos = position;
}

void AIFighterMissileSystem::OnUpdate() { Reload(sf::Time::FrameTime()); }

void AIFighterMissileSystem::Reload(float dt) {
    const int mounts = static_cast<int>(missileInfoArray.size());
    for (int i = 0; i < mounts; ++i) {
        MissileInfo& mount = missileInfoArray[static_cast<std::size_t>(i)];
        if (mount.MissileGameObject || !mount.CanReload) continue;
        // The update that brings the timer to zero only counts; the missile appears on the
        // following one.
        if (mount.ReloadTimer > 0) mount.ReloadTimer -= dt;
        else LoadMissile(i);
    }
}

void AIFighterMissileSystem::AddToDigest(sf::StateDigest& digest) const {
    digest.Add(m_MissileCurrentNum);
    for (const MissileInfo& mount : missileInfoArray) {
        digest.Add(static_cast<bool>(mount.MissileGameObject));
        digest.Add(mount.ReloadTimer);
    }
}

}  // namespace game

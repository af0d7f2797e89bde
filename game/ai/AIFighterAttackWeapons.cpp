/*
 * Begin must come before Update, as it takes the weapon references and starts the launch clock.
 * Update then looks for a loaded mount and either works the missiles or passes the gun condition
 * to the trigger. All gun commands go through Trigger, which keeps m_OpenFire equal to the last
 * one given.
 */
#include "game/ai/AIFighterAttackWeapons.h"

#include "engine/core/Time.h"
#include "game/ai/AIFighterMachineGunSystem.h"
#include "game/ai/AIFighterMissileSystem.h"

namespace game {

void AIFighterAttackWeapons::Begin(AIFighterMachineGunSystem* gun, AIFighterMissileSystem* missiles) {
    m_AIFighterMachineGunSystem = gun;
    m_AIFighterMissileSystem = missiles;
    m_OpenFire = false;
    m_LaunchMissileInterval = 0;
    m_LaunchMissileIntervalTimer = sf::Time::GameTime();
    m_MissileCurrentIndex = 0;
    // Counted once per attack, and 0 without a missile system, which leaves the gun alone to
    // fight.
    m_TotalMissileCount = missiles ? static_cast<int>(missiles->missileInfoArray.size()) : 0;
}

void AIFighterAttackWeapons::Update(sf::SceneObject* target, bool targetBeyondAttackView,
                                    bool targetInMissileAttackRange, bool targetInFireGunRange) {
    // Chosen anew each frame against the same clock: 4 seconds after a launch, a near target is
    // due but a far one is not.
    m_LaunchMissileInterval = targetBeyondAttackView ? LAUNCH_INTERVAL_FAR : LAUNCH_INTERVAL_NEAR;
    int loaded = -1;
    if (AIFighterMissileSystem* missiles = m_AIFighterMissileSystem.get()) {
        for (int i = 0; i < m_TotalMissileCount; ++i) {
            if (missiles->IfMissileHasBeenLoaded(i)) {
                loaded = i;
                break;
            }
        }
    }
    if (loaded >= 0) {
        m_MissileCurrentIndex = loaded;
        const float now = sf::Time::GameTime();
        // The clock restarts only on a launch, so a target that comes into range after a long wait
        // is fired at immediately.
        if (now - m_LaunchMissileIntervalTimer > m_LaunchMissileInterval && targetInMissileAttackRange) {
            m_AIFighterMissileSystem->LaunchMissile(loaded, target);
            m_LaunchMissileIntervalTimer = now;
        }
        // The gun stays silent while any missile is mounted.
        Trigger(false);
    } else {
        Trigger(targetInFireGunRange);
    }
}

void AIFighterAttackWeapons::End() {
    // Must come before the reference is cleared, or the gun would never be told to stop.
    Trigger(false);
    m_AIFighterMachineGunSystem = nullptr;
    m_AIFighterMissileSystem = nullptr;
    m_OpenFire = false;
    m_MissileCurrentIndex = 0;
    m_TotalMissileCount = 0;
    m_LaunchMissileInterval = 0;
    m_LaunchMissileIntervalTimer = 0;
}

void AIFighterAttackWeapons::Trigger(bool fire) {
    m_OpenFire = fire;
    if (AIFighterMachineGunSystem* gun = m_AIFighterMachineGunSystem.get()) gun->FireGun(fire);
}

}  // namespace game

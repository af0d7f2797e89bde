// The weapon half of an AI fighter's attack: each frame it launches from the lowest loaded
// missile mount once the launch interval has passed since entering the attack (or since the
// last launch) and the target is in missile range, and it holds the gun's trigger only while
// every mount is empty and the target sits in the gun's cone. The attack state owns one,
// begins it on entering, updates it each frame and ends it on leaving.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class AIFighterMachineGunSystem;
class AIFighterMissileSystem;

class AIFighterAttackWeapons {
public:
    // A target beyond the attack view distance is launched at less often.
    static constexpr float LAUNCH_INTERVAL_NEAR = 3;
    static constexpr float LAUNCH_INTERVAL_FAR = 5;

    // Entering the attack: the first launch waits a full interval from now.
    void Begin(AIFighterMachineGunSystem* gun, AIFighterMissileSystem* missiles);
    void Update(sf::SceneObject* target, bool targetBeyondAttackView, bool targetInMissileAttackRange,
                bool targetInFireGunRange);
    // Leaving the attack: the trigger is released.
    void End();

    bool OpenFire() const { return m_OpenFire; }
    int MissileCurrentIndex() const { return m_MissileCurrentIndex; }
    float LaunchMissileInterval() const { return m_LaunchMissileInterval; }

private:
    void Trigger(bool fire);

    sf::Ref<AIFighterMachineGunSystem> m_AIFighterMachineGunSystem;
    sf::Ref<AIFighterMissileSystem> m_AIFighterMissileSystem;
    bool m_OpenFire = false;
    float m_LaunchMissileInterval = 0;
    float m_LaunchMissileIntervalTimer = 0;  // game time of entering or of the last launch
    int m_MissileCurrentIndex = 0;
    int m_TotalMissileCount = 0;
};

}  // namespace game

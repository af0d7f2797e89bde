// The player aircraft's life points: weapon hits and collisions take them, a red screen tint
// and smoke or fire on the aircraft show how few are left, Recover mode gives some back, and
// deathEvent goes out once when they run out (again only after Setm_DeathEventLock).
//
// It also carries two mission hooks, because only the aircraft's own contacts see them: a
// checkpoint ring flown through, and the landing level's rest on the runway.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "game/fighter/BloodScreenEffect.h"
#include "game/fighter/DamageEffectInfo.h"
#include "game/fighter/LifeMode.h"
#include "game/fighter/LifeSystem.h"

namespace game {

class BloodScreenEffect;
class FighterFlightSystem;
class Pool;
class PoolItem;

class FighterLifeSystem : public sf::Component, public LifeSystem {
public:
    LifeMode lifeMode = LifeMode::Normal;
    int lifeMax = 100;
    int recoverDelta = 50;
    float recoverInterval = 10;  // seconds
    int collideLossPercent = 70;  // of lifeMax, per contact with a listed layer
    sf::LayerMask collideLossLayerMask = sf::layers::All;
    std::vector<DamageEffectInfo> damageEffectInfos;
    sf::Ref<PoolItem> unitDieEffect;  // the explosion template
    sf::Event<> deathEvent;
    // The aircraft's flight model, found when enabled.
    sf::Ref<FighterFlightSystem> fighter_flight_system;
    // Resting on the runway in the landing level.
    bool isStay = false;

    int LifeCurrent() const override { return m_LifeCurrent; }
    void LifeCurrent(int value) override { m_LifeCurrent = value; }
    void AddLife(int life) override;
    void ReduceLife(int life) override;

    // Game time of the last damage or regeneration step.
    float RecoverTimer() const { return m_RecoverTimer; }
    void RecoverTimer(float time) { m_RecoverTimer = time; }

    // Lets deathEvent go out once more (a continue).
    void Setm_DeathEventLock() { m_DeathEventLock = false; }
    // Back to flying speeds after a stop on the runway or a cut-scene.
    void SetFighterSpeed();
    // Full life, whatever the argument (a scene event's signature).
    void SetLife(int life);
    void PlayUnitDieEffect();
    // While off, the aircraft takes no damage or healing and shows nothing.
    void SetActive(bool active) { m_IsActive = active; }

    bool IsActive() const { return m_IsActive; }
    // Resting on `other` wins the level: a runway, in the landing level.
    bool IsLandingRunway(const sf::SceneObject* other) const;
    bool DeathEventLocked() const { return m_DeathEventLock; }
    BloodScreenEffect* bloodScreenEffect() const { return m_BloodScreenEffect.get(); }

protected:
    void AddToDigest(sf::StateDigest& digest) const override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnUpdate() override;
    void OnCollisionBegin(const sf::Collision& collision) override;
    void OnCollisionStay(const sf::Collision& collision) override;
    void OnCollisionEnd(const sf::Collision& collision) override;
    void OnTriggerBegin(sf::Collider& other) override;

private:
    void UpdateDamageEffects();
    void UpdateRecover();
    void RestOnRunway();
    sf::Routine LevelCompleteCountdown();

    int m_LifeCurrent = 100;
    float m_RecoverTimer = 0;
    bool m_DeathEventLock = false;
    bool m_IsActive = true;
    sf::RoutineHandle m_Countdown;
    sf::Ref<Pool> m_UnitDieEffectPool;
    sf::Ref<BloodScreenEffect> m_BloodScreenEffect;
};

}  // namespace game

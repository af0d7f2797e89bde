// The life points of an enemy unit (an AI fighter, or a tank once its own logic switches this
// on). Bullets and missiles take them through LifeSystem; contacts with listed layers destroy
// the unit outright; smoke and fire appear once as life falls past their triggers. At zero the
// kill goes to the level's counter in the levels that count kills one by one, and deathEvent
// goes out. The die state plays the explosion through PlayUnitDieEffect.
//
// A pooled unit handed out again starts over: full life, effects hidden and re-armed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "game/fighter/LifeSystem.h"

namespace game {

class Pool;
class PoolItem;

class AIFighterLifeSystem : public sf::Component, public LifeSystem {
public:
    // A smoke or fire object shown once life is at or below triggerLife, until the next reset.
    struct DamageEffectInfo {
        DamageEffectInfo() = default;
        DamageEffectInfo(int trigger, sf::Ref<sf::SceneObject> shown) : triggerLife(trigger), effect(shown) {}

        int triggerLife = 0;
        sf::Ref<sf::SceneObject> effect;

        bool triggerLock() const { return m_TriggerLock; }
        void triggerLock(bool value) { m_TriggerLock = value; }

    private:
        bool m_TriggerLock = false;
    };

    int lifeMax = 100;
    // Not a percentage: a listed contact costs lifeMax times this, which with any positive
    // value is at least a full life.
    int collideLossPercent = 70;
    sf::LayerMask collideLossLayerMask = sf::layers::All;
    std::vector<DamageEffectInfo> damageEffectInfos;
    sf::Ref<PoolItem> unitDieEffect;  // the explosion template
    // Scene listeners, or the spawner's own death event.
    sf::Event<> deathEvent;

    int LifeCurrent() const override { return m_LifeCurrent; }
    void LifeCurrent(int value) override { m_LifeCurrent = value; }
    void AddLife(int life) override;
    void ReduceLife(int life) override;

    void PlayUnitDieEffect();

    // The death steps have run for this life (cleared by the next reset).
    bool HasDied() const { return m_HasDied; }
    Pool* UnitDieEffectPool() const { return m_UnitDieEffectPool.get(); }

protected:
    void AddToDigest(sf::StateDigest& digest) const override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnUpdate() override;
    void OnCollisionBegin(const sf::Collision& collision) override;

private:
    void ResetLife();
    void Die();
    bool CountsKillsOneByOne() const;

    int m_LifeCurrent = 100;
    bool m_HasDied = false;
    sf::Ref<Pool> m_UnitDieEffectPool;
    bool m_HasBeenInit = false;
};

}  // namespace game

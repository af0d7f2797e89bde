#include "game/ai/AIFighterLifeSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateDigest.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Collision.h"
#include "game/ai/LevelCompletionChecker.h"
#include "game/core/LayerMaskExtensions.h"
#include "game/core/Pool.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolManager.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"

namespace game {
namespace {

constexpr int kMountainWorld = 0;
constexpr int kDesertWorld = 1;

int CurrentWorld() {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    return prefs ? prefs->crnt_Val : kMountainWorld;
}

}  // namespace

void AIFighterLifeSystem::OnEnabled() {
    // The first enable comes before the start, which resets; later ones are pool hand-outs.
    if (m_HasBeenInit) ResetLife();
}

void AIFighterLifeSystem::OnStarted() {
    // The smoke and fire stay hidden until the unit is hit; ready them now, not mid-battle.
    for (const DamageEffectInfo& info : damageEffectInfos) {
        if (const sf::SceneObject* effect = info.effect.get()) {
            for (sf::ParticleEffect* fx : effect->GetComponentsInChildren<sf::ParticleEffect>(true)) fx->Reserve();
        }
    }
    ResetLife();
    m_HasBeenInit = true;
}

void AIFighterLifeSystem::ResetLife() {
    m_LifeCurrent = lifeMax;
    m_HasDied = false;
    for (DamageEffectInfo& info : damageEffectInfos) {
        info.triggerLock(false);
        if (sf::SceneObject* effect = info.effect.get()) effect->SetActive(false);
    }
    if (m_UnitDieEffectPool) return;
    if (!unitDieEffect) {
        if (!m_HasBeenInit) sf::Log::Error("{0}: no death effect set, the unit will vanish without an explosion", object().name());
        return;
    }
    if (PoolManager* pools = PoolManager::GetInstance()) m_UnitDieEffectPool = pools->GetPool_AutoCreate(unitDieEffect.get());
}

void AIFighterLifeSystem::OnUpdate() {
    for (DamageEffectInfo& info : damageEffectInfos) {
        if (info.triggerLock() || info.triggerLife < m_LifeCurrent) continue;
        info.triggerLock(true);
        if (sf::SceneObject* effect = info.effect.get()) effect->SetActive(true);
    }
}

void AIFighterLifeSystem::OnCollisionBegin(const sf::Collision& collision) {
    if (!collision.object || !LayerMaskExtensions::Contains(collideLossLayerMask, collision.object->layer())) return;
    // In 64 bits and clamped: a large lifeMax times the factor must not wrap round to a heal.
    const long long loss = static_cast<long long>(lifeMax) * collideLossPercent;
    ReduceLife(static_cast<int>(std::clamp<long long>(loss, 0, std::numeric_limits<int>::max())));
}

void AIFighterLifeSystem::ReduceLife(int life) {
    // Bullets keep arriving in the frames before the die state takes the unit away: the kill
    // must be counted and announced once, or one unit would finish a level's count on its own.
    if (m_HasDied) return;
    const long long left = static_cast<long long>(m_LifeCurrent) - life;
    if (left > 0) {
        m_LifeCurrent = static_cast<int>(std::min<long long>(left, std::numeric_limits<int>::max()));
        return;
    }
    Die();
}

void AIFighterLifeSystem::Die() {
    m_LifeCurrent = 0;
    m_HasDied = true;
    const int world = CurrentWorld();
    sf::Log::Info("attacked success\t{0}", world);
    if (CountsKillsOneByOne()) {
        if (LevelCompletionChecker* checker = LevelCompletionChecker::instance) checker->check_LevelCompletion(&object());
    }
    deathEvent.Invoke();
}

bool AIFighterLifeSystem::CountsKillsOneByOne() const {
    const int world = CurrentWorld();
    const int level = StorageManager::currentLevel();
    return (world == kMountainWorld && level == 5) || world == kDesertWorld || level == 4 || level == 3;
}

void AIFighterLifeSystem::AddLife(int life) { m_LifeCurrent = std::min(lifeMax, m_LifeCurrent + life); }

void AIFighterLifeSystem::PlayUnitDieEffect() {
    sf::Log::Info("unitdieeffect call.................");
    if (Pool* pool = m_UnitDieEffectPool.get()) pool->SpawnGameObjectPoolItem(transform().position(), transform().rotation());
}

void AIFighterLifeSystem::AddToDigest(sf::StateDigest& digest) const {
    digest.Add(m_LifeCurrent);
    digest.Add(m_HasDied);
    for (const DamageEffectInfo& info : damageEffectInfos) digest.Add(info.triggerLock());
}

}  // namespace game

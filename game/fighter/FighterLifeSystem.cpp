/*
 * Keeps a life count that contacts and outside callers change, and lets the frame update turn it
 * into the screen tint, the damage effects, the death event and recovery. A hit therefore shows
 * its results at the next update, not inside ReduceLife. Runway contact takes a separate path:
 * touching zeroes the flight speeds and starts a countdown, leaving restores the speeds and stops
 * it, and a countdown that runs out reports the win to the mission manager.
 */
#include "game/fighter/FighterLifeSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "game/core/LayerMaskExtensions.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/fighter/BloodScreenEffect.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/missions/CheckpointsCollisionHandler.h"
#include "game/missions/MissionManager.h"
#include "game/progress/Constants.h"
#include "game/progress/StorageManager.h"

namespace game {
namespace {

// The desert level whose mission ends with a landing.
constexpr int kLandingLevel = 5;
// Flying speeds (km/h) given back when the aircraft leaves the runway.
constexpr float kFlyingSpeedMin = 250;
constexpr float kFlyingSpeedCruising = 400;

}  // namespace

// The flight system may be missing, so its users here test the reference before touching the
// speeds.
void FighterLifeSystem::OnEnabled() { fighter_flight_system = GetComponent<FighterFlightSystem>(); }

// Effects start hidden and the first update shows those that are due. The pool and the camera's
// tint are looked up once, here; if either is absent, the code that uses it skips its work.
void FighterLifeSystem::OnStarted() {
    m_LifeCurrent = lifeMax;
    for (const DamageEffectInfo& info : damageEffectInfos) {
        if (sf::SceneObject* effect = info.effect.get()) effect->SetActive(false);
    }
    PoolManager* pools = PoolManager::GetInstance();
    if (pools && unitDieEffect) m_UnitDieEffectPool = pools->GetPool_AutoCreate(unitDieEffect.get());
    sf::Camera* camera = sf::Camera::main();
    m_BloodScreenEffect = camera ? camera->GetComponent<BloodScreenEffect>() : nullptr;
}

// Damage of lifeMax or more empties the life whatever is left. Smaller damage stops at zero: 30
// points less 50 gives 0, not -20.
void FighterLifeSystem::ReduceLife(int life) {
    if (!m_IsActive) return;
    m_LifeCurrent = life >= lifeMax ? 0 : std::max(0, m_LifeCurrent - life);
    // A hit restarts the recovery wait, so life comes back after recoverInterval without damage.
    if (lifeMode == LifeMode::Recover && m_LifeCurrent < lifeMax) m_RecoverTimer = sf::Time::GameTime();
}

void FighterLifeSystem::AddLife(int life) {
    if (!m_IsActive) return;
    m_LifeCurrent = std::min(lifeMax, m_LifeCurrent + life);
}

void FighterLifeSystem::SetFighterSpeed() {
    if (FighterFlightSystem* flight = fighter_flight_system.get()) {
        flight->speed_Settings.speedMin = kFlyingSpeedMin;
        flight->speed_Settings.speedCruising = kFlyingSpeedCruising;
    }
}

// Unlike AddLife this works while the system is inactive too. It leaves the death lock alone, so a
// revived aircraft also needs Setm_DeathEventLock before deathEvent can go out again.
void FighterLifeSystem::SetLife(int) { m_LifeCurrent = lifeMax; }

void FighterLifeSystem::PlayUnitDieEffect() {
    if (Pool* pool = m_UnitDieEffectPool.get()) {
        pool->SpawnGameObjectPoolItem(transform().position(), transform().rotation());
    }
}

void FighterLifeSystem::OnUpdate() {
    if (!m_IsActive) return;
    if (BloodScreenEffect* blood = m_BloodScreenEffect.get(); blood && lifeMax > 0) {
        // The tint grows with the share of life lost, up to 0.5 at zero life: 40 of 100 left gives
        // 60 / 100 * 0.5 = 0.3. The casts keep the division from truncating to whole numbers.
        blood->bloodAmount = static_cast<float>(lifeMax - m_LifeCurrent) / static_cast<float>(lifeMax) * 0.5f;
    }
    UpdateDamageEffects();
    // Life can stay at zero for many frames; the lock keeps the event from going out again in each
    // of them.
    if (m_LifeCurrent <= 0 && !m_DeathEventLock) {
        deathEvent.Invoke();
        m_DeathEventLock = true;
    }
    UpdateRecover();
}

void FighterLifeSystem::UpdateDamageEffects() {
    for (const DamageEffectInfo& info : damageEffectInfos) {
        sf::SceneObject* effect = info.effect.get();
        if (!effect) continue;
        // Thresholds are independent, so effects add up: at 25 life, those with triggerLife 60 and
        // 30 both show. Life regained above a threshold hides its effect again.
        const bool show = m_LifeCurrent <= info.triggerLife;
        if (effect->activeSelf() != show) effect->SetActive(show);
    }
}

void FighterLifeSystem::UpdateRecover() {
    // An aircraft at zero life does not regenerate.
    if (lifeMode != LifeMode::Recover || m_LifeCurrent <= 0 || m_LifeCurrent >= lifeMax) return;
    const float now = sf::Time::GameTime();
    // With a hit at 20 s that leaves 30 life, an interval of 10 and a delta of 50, the first
    // update past 30 s gives 80 and the first past 40 s gives 100, capped by lifeMax.
    if (now - m_RecoverTimer > recoverInterval) {
        m_RecoverTimer = now;
        m_LifeCurrent = std::min(lifeMax, m_LifeCurrent + recoverDelta);
    }
}

void FighterLifeSystem::OnCollisionBegin(const sf::Collision& collision) {
    // Tested before the active flag, so a landing still counts while damage is switched off.
    if (IsLandingRunway(collision.object)) RestOnRunway();
    if (!m_IsActive || !collision.object) return;
    if (collision.object->CompareTag(Constants::Terrain)) {
        // Passing lifeMax makes ground contact fatal at whatever life is left.
        ReduceLife(lifeMax);
    } else if (LayerMaskExtensions::Contains(collideLossLayerMask, collision.object->layer())) {
        // In whole numbers: a share of life in floating point can land a hair under the
        // integer it means (29 % of 100 is 28.999...) and truncate to one point less.
        ReduceLife(static_cast<int>(static_cast<long long>(collideLossPercent) * lifeMax / 100));
    }
}

void FighterLifeSystem::OnCollisionStay(const sf::Collision& collision) {
    // Repeated during the contact so the speeds stay at zero even if other code raises them
    // meanwhile.
    if (IsLandingRunway(collision.object)) RestOnRunway();
}

void FighterLifeSystem::OnCollisionEnd(const sf::Collision& collision) {
    if (!IsLandingRunway(collision.object)) return;
    SetFighterSpeed();
    isStay = false;
    // A countdown of an earlier touch must not finish a later, shorter rest.
    if (m_Countdown) {
        StopRoutine(m_Countdown);
        m_Countdown = {};
    }
}

void FighterLifeSystem::OnTriggerBegin(sf::Collider& other) {
    if (!other.object().CompareTag(Constants::Checkpoint)) return;
    if (CheckpointsCollisionHandler* handler = CheckpointsCollisionHandler::instance.get()) {
        handler->check_LevelCompletion(&other.object());
    }
}

// A null object gives false, which lets the collision handlers pass theirs on unchecked.
bool FighterLifeSystem::IsLandingRunway(const sf::SceneObject* other) const {
    return other && other->CompareTag(Constants::runwayTag) && StorageManager::currentLevel_Desert() == kLandingLevel;
}

void FighterLifeSystem::RestOnRunway() {
    // Zero speeds let the flight model roll the aircraft to a stop on the runway.
    if (FighterFlightSystem* flight = fighter_flight_system.get()) {
        flight->speed_Settings.speedMin = 0;
        flight->speed_Settings.speedCruising = 0;
    }
    // Contact is reported again and again during a rest; isStay lets one countdown start per
    // touch.
    if (!isStay) {
        isStay = true;
        m_Countdown = StartRoutine(LevelCompleteCountdown());
    }
}

sf::Routine FighterLifeSystem::LevelCompleteCountdown() {
    co_await sf::WaitForSeconds(1);
    co_await sf::WaitForSeconds(1);
    if (isStay) {
        // Both fields are cleared before the object is switched off, so a contact end that follows
        // finds no countdown to stop.
        isStay = false;
        m_Countdown = {};
        object().SetActive(false);
        if (MissionManager* mission = MissionManager::GetInstance()) mission->MissileSuccess();
    }
    co_await sf::WaitForSeconds(1);
}

}  // namespace game

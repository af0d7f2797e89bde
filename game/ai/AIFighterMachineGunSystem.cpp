/*
 * Runs the trigger, heat, ammunition and muzzle order of a gun. FireGun decides whether a shot is
 * due and leaves it to FireOneShot, which hands the muzzle, the pools and the measured velocity to
 * FireGunRound. Heat is shared by two paths: FireGun adds to it and OnUpdate takes it away, and
 * the overheat flag FireGun sets is cleared only by full cooling or by ResetSettings.
 * ResetSettings must come before the first shot, since the magazine holds zero rounds until then.
 */
#include "game/ai/AIFighterMachineGunSystem.h"

#include "game/weapons/GunRound.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateDigest.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/weapons/Bullet.h"

namespace game {

using sf::Vec3;

void AIFighterMachineGunSystem::OnStarted() {
    for (const sf::Ref<sf::Transform>& muzzle : openFirePoints) ReserveMuzzleFlashes(muzzle.get());
    ResetSettings();
    m_HasBeenInit = true;
}

// A pooled fighter handed out again starts with a cold, full gun.
void AIFighterMachineGunSystem::OnEnabled() {
    if (m_HasBeenInit) ResetSettings();
}

// Serves both the first start and later hand-outs. The sound source and the pools survive a reset
// and are looked up only while missing, so a pool that could not be had this time is tried again
// at the next one.
void AIFighterMachineGunSystem::ResetSettings() {
    if (openFireAudio && !m_AudioSource) CreateAudioSource();
    if (PoolManager* manager = PoolManager::GetInstance()) {
        if (!m_BulletPool) {
            if (PoolItem* bullet = bulletPrefab.get()) m_BulletPool = manager->GetPool_AutoCreate(bullet);
        }
        if (!m_OpenFireEffectPool) {
            if (PoolItem* flash = openFireEffect.get()) m_OpenFireEffectPool = manager->GetPool_AutoCreate(flash);
        }
    }
    bulletMaxNum = std::max(0, bulletMaxNum);
    m_OpenFirePointIndex = 0;
    m_IfOverHeat = false;
    m_OpenFireTimer = 0;
    m_CurrentHeat = 0;
    // An unlimited gun holds a constant 1, just enough to pass FireGun's test for a round.
    m_BulletCurrentNum = bulletInfinite ? 1 : bulletMaxNum;
    // A gun set to no rate never fires rather than dividing by zero.
    m_FireTimeInterval =
        openFireFPS > 0 ? 1.0f / static_cast<float>(openFireFPS) : std::numeric_limits<float>::infinity();
    // Measuring from the present place keeps the jump out of the pool from counting as velocity.
    m_FighterPreviousFramePos = transform().position();
    m_FighterCurrentVelocity = Vec3(0);
}

void AIFighterMachineGunSystem::CreateAudioSource() {
    sf::Transform* holder = transform().Find("AudioSources");
    sf::SceneObject& parent = holder ? holder->object() : object();
    sf::SceneObject* sound = world().CreateObject("OpenFire", &parent);
    auto* source = sound->AddComponent<sf::AudioSource>();
    source->clip = openFireAudio;
    // Silent until FireOneShot starts it; the loop then bridges the gaps between shots until
    // FireGun stops it.
    source->playOnEnable = false;
    source->loop = true;
    source->pitch = 1;
    source->spatialBlend = 1;
    source->dopplerLevel = 0;
    source->minDistance = 500;
    source->maxDistance = 2000;
    m_AudioSource = source;
}

void AIFighterMachineGunSystem::OnFixedUpdate() { CalculateFighterCurrentVelocity(); }

void AIFighterMachineGunSystem::CalculateFighterCurrentVelocity() {
    const float dt = sf::Time::FrameTime();
    const Vec3 position = transform().position();
    // With no time passed the last velocity stands, which avoids a division by zero.
    if (dt > 0) m_FighterCurrentVelocity = (position - m_FighterPreviousFramePos) / dt;
    m_FighterPreviousFramePos = position;
}

void AIFighterMachineGunSystem::OnUpdate() { UpdateCurrentHeatValue(); }

void AIFighterMachineGunSystem::UpdateCurrentHeatValue() {
    const float dt = sf::Time::FrameTime();
    // Once overheated, the gun stays locked until the heat is used up, not merely below the limit.
    // With the defaults, 10 falling by 2 per second takes about 5 seconds.
    if (m_IfOverHeat) {
        m_CurrentHeat -= CDSpeed * dt;
        if (m_CurrentHeat < 0) {
            m_CurrentHeat = 0;
            m_IfOverHeat = false;
        }
    } else if (m_CurrentHeat > 0) {
        m_CurrentHeat = std::max(m_CurrentHeat - CDSpeed * dt, 0.0f);
    }
}

void AIFighterMachineGunSystem::FireGun(bool fire) {
    // FireOneShot relies on this check: it indexes the muzzles and takes a remainder by their
    // count.
    if (openFirePoints.empty()) return;
    sf::AudioSource* audio = m_AudioSource.get();
    if (fire && !m_IfOverHeat) {
        if (sf::Time::GameTime() - m_OpenFireTimer >= m_FireTimeInterval && m_BulletCurrentNum >= 1) FireOneShot();
        // Heat follows the trigger, not the rounds: it rises between shots and with none left.
        m_CurrentHeat += heatingSpeed * sf::Time::FrameTime();
        // With the defaults a held trigger adds 3 per second while cooling takes 2, so a cold gun
        // reaches 10 after about 10 seconds.
        if (m_CurrentHeat >= maxHeat) m_IfOverHeat = true;
    } else if (audio && audio->isPlaying()) {
        audio->Stop();
    }
}

void AIFighterMachineGunSystem::FireOneShot() {
    m_OpenFireTimer = sf::Time::GameTime();
    const int count = static_cast<int>(openFirePoints.size());
    sf::Transform* muzzle = openFirePoints[static_cast<std::size_t>(m_OpenFirePointIndex)].get();
    FireGunRound(muzzle, transform(), openFirePosRandomOffset, m_OpenFireEffectPool.get(), m_BulletPool.get(), object(),
                 m_FighterCurrentVelocity);
    m_BulletCurrentNum = bulletInfinite ? 1 : m_BulletCurrentNum - 1;
    // Only a silent source is started, so later rounds do not restart the loop.
    if (sf::AudioSource* audio = m_AudioSource.get(); audio && !audio->isPlaying()) audio->Play();
    // Two muzzles give the order 0, 1, 0, 1.
    m_OpenFirePointIndex = (m_OpenFirePointIndex + 1) % count;
}

sf::AudioSource* AIFighterMachineGunSystem::AudioSource() const { return m_AudioSource.get(); }

void AIFighterMachineGunSystem::AddToDigest(sf::StateDigest& digest) const {
    digest.Add(m_BulletCurrentNum);
    digest.Add(m_OpenFirePointIndex);
    digest.Add(m_CurrentHeat);
    digest.Add(m_IfOverHeat);
}

}  // namespace game

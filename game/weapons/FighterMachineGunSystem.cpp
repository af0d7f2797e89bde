#include "game/weapons/FighterMachineGunSystem.h"

#include "game/weapons/GunRound.h"

#include "engine/core/StateDigest.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/fighter/Effect.h"
#include "game/fighter/FighterCameraSystem.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/MachineGunStateUISettings.h"

namespace game {

using sf::Vec3;

namespace {
// Before the first shot: the first pull of the trigger fires at once.
constexpr float kNeverFired = std::numeric_limits<float>::lowest();
}  // namespace

void FighterMachineGunSystem::OnCreated() {
    m_FighterCameraSystem = GetComponent<FighterCameraSystem>();
    if (!openFireAudio) return;
    sf::Transform* muzzle = openFirePoint.get();
    sf::SceneObject& holder = muzzle ? muzzle->object() : object();
    auto* source = holder.AddComponent<sf::AudioSource>();
    source->clip = openFireAudio;
    source->playOnEnable = false;
    source->loop = true;
    source->spatialBlend = 1;
    source->dopplerLevel = 0;
    source->minDistance = 500;
    source->maxDistance = 2000;
    m_AudioSource = source;
}

void FighterMachineGunSystem::OnStarted() {
    ReserveMuzzleFlashes(openFirePoint.get());
    if (!m_FighterCameraSystem) m_FighterCameraSystem = GetComponent<FighterCameraSystem>();  // added after the gun
    if (PoolManager* manager = PoolManager::GetInstance()) {
        if (PoolItem* bullet = bulletPrefab.get()) m_BulletPool = manager->GetPool_AutoCreate(bullet);
        if (PoolItem* flash = openFireEffect.get()) m_OpenFireEffectPool = manager->GetPool_AutoCreate(flash);
        PreloadForSustainedFire(*manager);
    }
    bulletMaxNum = std::max(0, bulletMaxNum);
    m_BulletCurrentNum = bulletInfinite ? 1 : bulletMaxNum;
    ResetState();
    m_HasStarted = true;
}

void FighterMachineGunSystem::PreloadForSustainedFire(PoolManager& manager) {
    // A held trigger keeps openFireFPS rounds a second in the air, each for its whole life,
    // and every one of them may strike: the pools hold that much from the start, so the
    // longest burst of the battle never makes a copy (one to spare for the rounding).
    const auto* round = dynamic_cast<const Bullet*>(bulletPrefab.get());
    Pool* rounds = m_BulletPool.get();
    if (!round || !rounds || openFireFPS <= 0) return;
    const float rate = static_cast<float>(openFireFPS);
    rounds->PreloadUpTo(static_cast<int>(std::ceil(rate * round->autoDestroyTime)) + 1);
    for (const Bullet::ImpactEffectInfo& impact : round->impactEffectInfoArray) {
        PoolItem* effect = impact.effect.get();
        if (!effect) continue;
        const float lifetime = std::min(Effect::Lifetime(effect->object()), round->autoDestroyTime);
        if (Pool* pool = manager.GetPool_AutoCreate(effect)) pool->PreloadUpTo(static_cast<int>(std::ceil(rate * lifetime)) + 1);
    }
}

// The rounds left are ammunition the player owns, so a disable and enable (a continue after a
// failure) does not refill them; heat, timers and the velocity estimate start afresh.
void FighterMachineGunSystem::OnEnabled() {
    if (m_HasStarted) ResetState();
}

void FighterMachineGunSystem::ResetState() {
    m_FireTimeInterval = openFireFPS > 0 ? 1.0f / static_cast<float>(openFireFPS) : std::numeric_limits<float>::infinity();
    m_OpenFireTimer = kNeverFired;
    m_CurrentHeat = 0;
    m_IfOverHeat = false;
    m_FighterCurrentVelocity = Vec3(0);
    m_FighterPreviousFramePos = transform().position();
    machineGunHUDInfo.OverheatFlashingLock = false;
    machineGunHUDInfo.OverheatFlashingTimer = 0;
}

void FighterMachineGunSystem::OnFixedUpdate() {
    const float dt = sf::Time::FrameTime();
    const Vec3 position = transform().position();
    if (dt > 0) m_FighterCurrentVelocity = (position - m_FighterPreviousFramePos) / dt;
    m_FighterPreviousFramePos = position;
}

void FighterMachineGunSystem::OnUpdate() {
    CoolDown(sf::Time::FrameTime());
    HeatHUDUpdate();
    if (sf::UiText* count = machineGunHUDInfo.bulletNumText.get()) {
        if (bulletInfinite) {
            count->SetText("∞");
        } else {
            char digits[16];
            const auto written = fmt::format_to_n(digits, sizeof digits, "{0}", m_BulletCurrentNum);
            count->SetText(std::string_view(digits, written.size));
        }
    }
    sf::AudioSource* audio = m_AudioSource.get();
    if (m_BulletCurrentNum <= 0 && audio && audio->isPlaying()) audio->Stop();
}

void FighterMachineGunSystem::CoolDown(float dt) {
    if (m_IfOverHeat) {
        m_CurrentHeat -= CDSpeed * dt;
        if (m_CurrentHeat < 0) {
            m_CurrentHeat = 0;
            m_IfOverHeat = false;
        }
    } else if (m_CurrentHeat > 0) {
        m_CurrentHeat = std::max(0.0f, m_CurrentHeat - CDSpeed * dt);
    }
}

void FighterMachineGunSystem::HeatHUDUpdate() {
    MachineGunHUDInfo& hud = machineGunHUDInfo;
    sf::UiImage* gauge = hud.heatImage.get();
    if (gauge) gauge->SetFillAmount(maxHeat > 0 ? m_CurrentHeat / maxHeat * HEAT_GAUGE_FULL : 0);
    // Colours and the warning only change while the crosshair is up; the gauge always fills.
    sf::SceneObject* panel = hud.fireGunPanel.get();
    if (!panel || !panel->activeSelf()) return;
    sf::UiImage* crossHair = hud.crossHairImage.get();
    sf::UiText* warning = hud.overheatWarningText.get();
    if (m_IfOverHeat) {
        if (crossHair) crossHair->SetColor(hud.crossHairImageOverheatColor);
        if (gauge) gauge->SetColor(hud.HeatImageOverheatColor);
        const float now = sf::Time::GameTime();
        if (now - hud.OverheatFlashingTimer > hud.overheatFlashingInterval) {
            hud.OverheatFlashingTimer = now;
            hud.OverheatFlashingLock = !hud.OverheatFlashingLock;
        }
        if (warning && warning->object().activeSelf() != hud.OverheatFlashingLock)
            warning->object().SetActive(hud.OverheatFlashingLock);
    } else {
        if (crossHair) crossHair->SetColor(hud.crossHairImageNormalColor);
        if (gauge) gauge->SetColor(hud.HeatImageNormalColor);
        if (warning && warning->object().activeSelf()) warning->object().SetActive(false);
    }
}

void FighterMachineGunSystem::FireGun(bool fire) {
    // A level flown without the gun switches it off; the trigger then does nothing.
    if (!enabled()) fire = false;
    sf::AudioSource* audio = m_AudioSource.get();
    if (fire && !m_IfOverHeat) {
        if (sf::Time::GameTime() - m_OpenFireTimer >= m_FireTimeInterval) {
            if (m_BulletCurrentNum <= 0) TintAmmunition(false);
            else FireOneRound();
        } else if (m_BulletCurrentNum <= 0) {
            TintAmmunition(false);
        }
        if (audio && !audio->isPlaying()) {
            if (m_BulletCurrentNum <= 0) audio->Stop();
            else audio->Play();
        }
        // Heat follows the trigger, not the rounds: it rises on frames between shots too.
        m_CurrentHeat += heatingSpeed * sf::Time::FrameTime();
        if (m_CurrentHeat >= maxHeat) m_IfOverHeat = true;
    } else {
        if (audio && audio->isPlaying()) audio->Stop();
    }
    // The missile aim assists only while the trigger is held.
    if (!fire) isGunFiring = false;
    if (sf::SceneObject* panel = machineGunHUDInfo.fireGunPanel.get()) {
        if (panel->activeSelf() != fire) panel->SetActive(fire);
    }
}

void FighterMachineGunSystem::FireOneRound() {
    m_OpenFireTimer = sf::Time::GameTime();
    if (FighterCameraSystem* camera = m_FighterCameraSystem.get()) camera->MachineGunFireCamShakeInterace();
    FireGunRound(openFirePoint.get(), transform(), openFirePosRandomOffset, m_OpenFireEffectPool.get(),
                 m_BulletPool.get(), object(), m_FighterCurrentVelocity);
    isGunFiring = true;
    m_BulletCurrentNum = bulletInfinite ? 1 : m_BulletCurrentNum - 1;
}

void FighterMachineGunSystem::TintAmmunition(bool hasAmmunition) {
    if (MachineGunStateUISettings* readOut = MachineGunStateUISettings::instance()) readOut->SetColorTint(hasAmmunition);
}

void FighterMachineGunSystem::SetbulletVal(const Weapon_SubDetail& record) {
    bulletMaxNum = record.ammo;
    if (Bullet* bullet = BulletTemplate()) {
        bullet->speed = static_cast<float>(record.speed);
        bullet->hitDamage = record.power / 10;  // C++ division truncates toward zero
    }
    maxHeat = static_cast<float>(record.rate);
    // The battle's manager may start after the aircraft: a record applied to a gun that has
    // started fills the magazine itself, as start-up would have.
    if (m_HasStarted) m_BulletCurrentNum = bulletInfinite ? 1 : std::max(0, bulletMaxNum);
    TintAmmunition(record.ammo > 0);
}

void FighterMachineGunSystem::OffGunSound() {
    if (sf::AudioSource* audio = m_AudioSource.get()) audio->Stop();
}

sf::AudioSource* FighterMachineGunSystem::AudioSource() const { return m_AudioSource.get(); }

Bullet* FighterMachineGunSystem::BulletTemplate() const {
    PoolItem* prefab = bulletPrefab.get();
    return prefab ? prefab->object().GetComponent<Bullet>() : nullptr;
}

void FighterMachineGunSystem::AddToDigest(sf::StateDigest& digest) const {
    digest.Add(m_BulletCurrentNum);
    digest.Add(m_CurrentHeat);
    digest.Add(m_IfOverHeat);
}

}  // namespace game

#include "game/weapons/Missile.h"

#include "engine/core/StateDigest.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/LayerMaskExtensions.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/fighter/ITrailEffect.h"
#include "game/fighter/LifeSystem.h"

namespace game {

using sf::Quat;
using sf::Vec3;

namespace {

// 90 % of the seeker cone: lead guidance never steers further than that from the line of sight.
constexpr float kLeadLimitShare = 0.9f;
constexpr float kDegToRad = 0.017453292f;
// Hit effects stand off the surface so they are not buried in it.
constexpr float kHitEffectStandOff = 1.5f;

sf::AudioSource* AddSound(sf::SceneObject& object, const std::shared_ptr<const sf::AudioClip>& clip, bool loop,
                          float volume, float minDistance, float maxDistance, sf::MixerGroup group) {
    auto* source = object.AddComponent<sf::AudioSource>();
    if (!source) return nullptr;
    source->clip = clip;
    source->playOnEnable = false;
    source->loop = loop;
    source->dopplerLevel = 0;
    source->spatialBlend = 1;
    source->volume = volume;
    source->pitch = 1;
    source->minDistance = minDistance;
    source->maxDistance = maxDistance;
    source->mixerGroup = group;
    return source;
}

Pool* PoolOf(PoolItem* poolTemplate) {
    if (!poolTemplate) return nullptr;
    PoolManager* manager = PoolManager::GetInstance();
    if (!manager) {
        sf::Log::Error("Missile found no PoolManager for {0}", poolTemplate->name());
        return nullptr;
    }
    return manager->GetPool_AutoCreate(poolTemplate);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Missile::OnCreated() {
    m_Rigidbody = GetComponent<sf::RigidBody>();
    // Sized here, when a pool makes the copy while the scene loads, so that neither the first
    // start, which may come in the middle of a battle, nor any launch grows them. The trails
    // ride on their mounts from each launch on (several may share one).
    for (const TrailEffectInfo& info : trailEffectInfoArray) {
        if (sf::Transform* mount = info.trailMountPoint.get()) mount->ReserveChildren(trailEffectInfoArray.size());
    }
    transform().ReserveChildren(trailEffectInfoArray.size());
    m_TrailComponents.assign(trailEffectInfoArray.size(), nullptr);
    world().ReserveTag(tagWhenLoaded);
    world().ReserveTag(tagWhenLaunched);
    if (fireClip) {
        m_FireSource = AddSound(object(), fireClip, false, fireVolume, fireMinDistance, fireMaxDistance, mixerGroup);
    }
    if (loopClip) {
        m_LoopSource = AddSound(object(), loopClip, true, loopVolume, loopMinDistance, loopMaxDistance, mixerGroup);
    }
}

void Missile::OnStarted() {
    if (auto* body = m_Rigidbody.get()) body->SetDetectCollisions(false);
    for (TrailEffectInfo& info : trailEffectInfoArray) {
        info.trailPool = PoolOf(info.trail.get());
        info.trailEffectComponentHandler = nullptr;
    }
    for (HitEffectInfo& info : hitEffectInfoArray) info.effectPool = PoolOf(info.effect.get());
    selfDestructEffectInfo.effectPool = PoolOf(selfDestructEffectInfo.effect.get());
}

void Missile::OnEnabled() {
    m_AttackTarget = nullptr;
    m_IsLaunched = false;
    m_IsActivated = false;
    m_LaunchTime = 0;
    m_ActivateTime = 0;
    m_LaunchVelocity = Vec3(0);
    m_AttackTargetTracking = false;
    m_AttackTargetPreviousPosition = Vec3(0);
    m_LaunchSpeed = 0;
    m_MissileSpeed = 0;
    for (TrailEffectInfo& info : trailEffectInfoArray) info.trailEffectComponentHandler = nullptr;
    for (auto& trail : m_TrailComponents) trail = nullptr;
    m_DestroyLock = false;
    m_HasSwept = false;
    if (auto* body = m_Rigidbody.get()) {
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
}

// ---------------------------------------------------------------- launcher's side

void Missile::Load(sf::SceneObject* owner, sf::Transform* parent) {
    m_Owner = owner;
    if (owner) collisionDetectLayer &= ~sf::layers::Bit(owner->layer());
    collisionDetectLayer &= ~sf::layers::Bit(object().layer());

    transform().SetParent(parent);
    if (const sf::Transform* attach = attachPoint.get()) {
        transform().SetLocalPosition(-attach->localPosition());
        transform().SetLocalEulerAngles(-attach->localEulerAngles());
    }
    if (auto* body = m_Rigidbody.get()) {
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
    object().SetTag(tagWhenLoaded);
}

void Missile::Launch(const Vec3& basicVelocity, sf::SceneObject* attackTarget) {
    transform().SetParent(nullptr);
    m_AttackTarget = attackTarget;
    m_IsLaunched = true;
    m_LaunchTime = sf::Time::GameTime();
    m_LaunchVelocity = basicVelocity;
    sf::RigidBody* body = m_Rigidbody.get();
    if (body) body->SetKinematic(false);
    if (dropDelay > 0 && body) {
        body->SetUseGravity(true);
        body->SetVelocity(basicVelocity + transform().TransformDirection(EjectVelocity));
    }
    object().SetTag(tagWhenLaunched);
}

void Missile::ResetCollisionDetectLayer() {
    if (const sf::SceneObject* owner = m_Owner.get()) collisionDetectLayer |= sf::layers::Bit(owner->layer());
    collisionDetectLayer |= sf::layers::Bit(object().layer());
}

// ---------------------------------------------------------------- physics steps

void Missile::OnFixedUpdate() {
    if (!m_IsLaunched) return;
    if (!m_IsActivated && (dropDelay <= 0 || sf::Time::GameTime() - m_LaunchTime > dropDelay)) Activate();
    Guide();
    if (m_IsActivated) Move();
}

void Missile::Activate() {
    m_IsActivated = true;
    m_ActivateTime = sf::Time::GameTime();

    sf::RigidBody* body = m_Rigidbody.get();
    const Vec3 reference = dropDelay > 0 && body ? body->velocity() : m_LaunchVelocity;
    m_LaunchSpeed = m_MissileSpeed = transform().InverseTransformDirection(reference).z;
    if (body) body->SetUseGravity(false);

    if (const sf::SceneObject* target = m_AttackTarget.get()) m_AttackTargetPreviousPosition = target->transform().position();

    for (std::size_t i = 0; i < trailEffectInfoArray.size(); ++i) {
        TrailEffectInfo& info = trailEffectInfoArray[i];
        game::Pool* pool = info.trailPool.get();
        if (!pool) continue;
        sf::Transform* mount = info.trailMountPoint ? info.trailMountPoint.get() : &transform();
        sf::SceneObject* spawned = pool->SpawnGameObjectPoolItem(mount->position(), mount->rotation());
        ITrailEffect* trail = spawned ? spawned->GetComponent<ITrailEffect>() : nullptr;
        if (!trail) continue;
        info.trailEffectComponentHandler = trail;
        if (i < m_TrailComponents.size()) m_TrailComponents[i] = dynamic_cast<sf::Component*>(trail);
        trail->Attach(mount);
    }

    if (auto* fire = m_FireSource.get()) fire->Play();
    if (auto* loop = m_LoopSource.get()) loop->Play();

    m_PreviousPosition = SweptPosition();
}

void Missile::Guide() {
    const sf::SceneObject* target = m_AttackTarget.get();
    if (!target || !m_IsActivated) {
        m_AttackTargetTracking = false;
        return;
    }
    const float now = sf::Time::GameTime();
    const Vec3 position = transform().position();
    const Vec3 targetPosition = target->transform().position();
    const Vec3 toTarget = targetPosition - position;
    const float distance = sf::math::Magnitude(toTarget);
    const Vec3 lineOfSight = sf::math::Normalized(toTarget);
    const float offNose = sf::math::Angle(transform().forward(), lineOfSight);

    if (!(now - m_ActivateTime > trackDelay && offNose < sightViewAngle && distance < sightDistance)) {
        m_AttackTargetTracking = false;
        return;
    }
    m_AttackTargetTracking = true;

    // On top of the target there is no line of sight to look along: hold the heading.
    if (distance <= sf::math::Epsilon) {
        m_GuidedRotation = transform().rotation();
        return;
    }
    if (guidanceType == GuidanceType::Pursuit) {
        m_GuidedRotation = sf::math::LookRotation(lineOfSight, transform().up());
        return;
    }

    const float dt = world().stepTime();
    const float speed = std::max(std::min(m_LaunchSpeed + acceleration * motorLifetime,
                                          m_MissileSpeed + acceleration * (now - m_ActivateTime)),
                                 MINIMUM_GUIDE_SPEED);
    const float timeToGo = distance / speed;
    const Vec3 targetVelocity = (targetPosition - m_AttackTargetPreviousPosition) / dt;
    const Vec3 predicted = targetPosition + targetVelocity * timeToGo;
    const Vec3 toPredicted = sf::math::Normalized(predicted - position);
    // A predicted point on top of the missile gives no direction: keep to the line of sight.
    const Vec3 steering = sf::math::Magnitude(toPredicted) > 0.5f
                              ? sf::math::Normalized(sf::math::RotateTowards(
                                    lineOfSight, toPredicted, sightViewAngle * kDegToRad * kLeadLimitShare, 0))
                              : lineOfSight;
    m_GuidedRotation = sf::math::LookRotation(steering, transform().up());
    m_AttackTargetPreviousPosition = targetPosition;
}

void Missile::Move() {
    const float dt = world().stepTime();
    sf::RigidBody* body = m_Rigidbody.get();
    if (m_AttackTargetTracking) {
        const Quat turned = sf::math::RotateTowards(transform().rotation(), m_GuidedRotation, turnRate * dt);
        if (body) body->SetRotation(turned);
        else transform().SetRotation(turned);
    }
    if (motorLifetime > 0 && sf::Time::GameTime() - m_ActivateTime <= motorLifetime) m_MissileSpeed += acceleration * dt;
    if (body) body->SetVelocity(transform().forward() * m_MissileSpeed);
}

// ---------------------------------------------------------------- frames

void Missile::OnUpdate() {
    if (!m_IsLaunched || !m_IsActivated) return;

    if (const sf::SceneObject* target = m_AttackTarget.get(); target && !target->activeInHierarchy()) {
        m_AttackTarget = nullptr;
    }

    // The sweep of this frame still belongs to the flight, even when the lifetime ends in it:
    // the destroy routine gives the owner's layer back to the mask, and a missile must never
    // strike its own launcher.
    const sf::LayerMask flightMask = collisionDetectLayer;
    if (sf::Time::GameTime() - m_LaunchTime > autoDestroyTime) {
        if (playSelfDestructEffect) {
            if (game::Pool* pool = selfDestructEffectInfo.effectPool.get()) {
                pool->SpawnGameObjectPoolItem(transform().position(), transform().rotation());
            }
        }
        MissileDestroy();
    }
    Sweep(flightMask);
}

void Missile::Sweep(sf::LayerMask mask) {
    const Vec3 from = m_PreviousPosition;
    const Vec3 to = SweptPosition();
    m_PreviousPosition = to;
    const Vec3 path = to - from;
    const float length = sf::math::Magnitude(path);
    if (length <= sf::math::Epsilon) return;

    // A target closing head-on can swallow the start of this frame's path while the missile
    // stands still in the frame, and a ray that starts inside a collider does not see it. So
    // the ray also covers last frame's stretch again: anything that was there last frame was
    // already found then, and what moved in since is what the missile flew into. The first
    // sweep has no last stretch, and must not reach back onto the launcher's mounts.
    const Vec3 direction = path / length;
    const float reach = m_HasSwept ? length : 0.0f;
    m_HasSwept = true;
    const auto hit = sf::Physics::Raycast(from - direction * reach, direction, length + reach, mask, sf::QueryTriggers::Ignore);
    if (!hit || !hit->object) return;

    // Pointers from the hit are used before anything can be destroyed.
    sf::SceneObject& struck = *hit->object;
    for (const HitEffectInfo& info : hitEffectInfoArray) {
        if (!LayerMaskExtensions::Contains(info.hitMatchLayer, struck.layer())) continue;
        if (game::Pool* pool = info.effectPool.get()) {
            pool->SpawnGameObjectPoolItem(hit->point + hit->normal * kHitEffectStandOff, sf::math::LookRotation(hit->normal));
        }
        break;
    }
    if (LifeSystem* life = struck.GetComponentInParent<LifeSystem>()) life->ReduceLife(hitAttackTargetDamage);
    MissileDestroy();
}

void Missile::MissileDestroy() {
    if (m_DestroyLock) return;
    m_DestroyLock = true;

    ResetCollisionDetectLayer();
    m_Owner = nullptr;
    object().SetTag(tagWhenLoaded);

    for (std::size_t i = 0; i < trailEffectInfoArray.size(); ++i) {
        TrailEffectInfo& info = trailEffectInfoArray[i];
        const bool alive = i < m_TrailComponents.size() && m_TrailComponents[i];
        if (info.trailEffectComponentHandler && alive) info.trailEffectComponentHandler->Detach();
        info.trailEffectComponentHandler = nullptr;
        if (i < m_TrailComponents.size()) m_TrailComponents[i] = nullptr;
    }

    if (auto* fire = m_FireSource.get()) fire->Stop();
    if (auto* loop = m_LoopSource.get()) loop->Stop();

    Recycle();
}

Vec3 Missile::SweptPosition() const {
    if (const sf::Transform* point = collisionDetectPoint.get()) return point->position();
    return transform().position();
}

void Missile::AddToDigest(sf::StateDigest& digest) const {
    digest.Add(m_IsLaunched);
    digest.Add(m_IsActivated);
    digest.Add(m_AttackTargetTracking);
    digest.Add(m_MissileSpeed);
}

}  // namespace game

#include "game/weapons/Bullet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/LayerMaskExtensions.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/fighter/LifeSystem.h"

namespace game {

using sf::Vec3;
namespace math = sf::math;

void Bullet::OnCreated() {
    // The round finds its hits by ray; the physics only carries it along.
    m_Rigidbody = GetComponent<sf::RigidBody>();
    if (sf::RigidBody* body = m_Rigidbody.get()) body->SetDetectCollisions(false);
    // Sized once here, so that firing never allocates.
    m_PreviousPositionArray.assign(collisionDetectPoints.empty() ? 1 : collisionDetectPoints.size(), Vec3(0));
}

void Bullet::OnStarted() {
    PoolManager* manager = PoolManager::GetInstance();
    if (!manager) return;
    for (ImpactEffectInfo& info : impactEffectInfoArray) {
        if (PoolItem* effect = info.effect.get()) info.effectPool = manager->GetPool_AutoCreate(effect);
    }
}

void Bullet::OnEnabled() {
    m_DestroyLock = false;
    for (std::size_t i = 0; i < m_PreviousPositionArray.size(); ++i) m_PreviousPositionArray[i] = SweptPoint(i);
}

Vec3 Bullet::SweptPoint(std::size_t index) const {
    if (collisionDetectPoints.empty()) return transform().position();
    const sf::Transform* point = index < collisionDetectPoints.size() ? collisionDetectPoints[index].get() : nullptr;
    return point ? point->position() : transform().position();
}

void Bullet::OpenFire(sf::SceneObject* owner, const Vec3& baseVelocity) {
    m_Owner = owner;
    m_OwnerLayer = owner ? owner->layer() : -1;
    if (owner) collisionDetectLayer &= ~sf::layers::Bit(m_OwnerLayer);
    collisionDetectLayer &= ~sf::layers::Bit(object().layer());
    if (sf::RigidBody* body = m_Rigidbody.get()) body->SetVelocity(baseVelocity + transform().forward() * speed);
    m_LaunchTime = sf::Time::GameTime();
}

void Bullet::OnUpdate() {
    // The sweep still runs on the frame the lifetime ends: a hit found there still counts.
    if (sf::Time::GameTime() - m_LaunchTime > autoDestroyTime) BulletDestroy();
    for (std::size_t i = 0; i < m_PreviousPositionArray.size(); ++i) {
        if (Sweep(i)) break;  // one hit a frame, from the first point that finds one
    }
}

bool Bullet::Sweep(std::size_t index) {
    const Vec3 from = m_PreviousPositionArray[index];
    const Vec3 to = SweptPoint(index);
    const Vec3 travel = to - from;
    const float distance = math::Magnitude(travel);
    m_PreviousPositionArray[index] = to;
    if (distance <= 0) return false;
    const auto hit = sf::Physics::Raycast(from, travel / distance, distance, collisionDetectLayer,
                                          sf::QueryTriggers::Ignore);
    if (!hit || !hit->object) return false;
    OnHit(hit->point, hit->normal, *hit->object);
    BulletDestroy();
    return true;
}

void Bullet::OnHit(const Vec3& point, const Vec3& normal, sf::SceneObject& hitObject) {
    for (const ImpactEffectInfo& info : impactEffectInfoArray) {
        if (!LayerMaskExtensions::Contains(info.hitMatchLayer, hitObject.layer())) continue;
        if (game::Pool* pool = info.effectPool.get())
            pool->SpawnGameObjectPoolItem(point + normal * IMPACT_EFFECT_OFFSET, math::LookRotation(normal));
        break;
    }
    if (LifeSystem* life = hitObject.GetComponentInParent<LifeSystem>()) life->ReduceLife(hitDamage);
}

void Bullet::BulletDestroy() {
    if (m_DestroyLock) return;
    m_DestroyLock = true;
    // Set rather than restored: whoever fires this round next starts from a mask with both
    // bits, whatever the template held.
    if (m_OwnerLayer >= 0) collisionDetectLayer |= sf::layers::Bit(m_OwnerLayer);
    collisionDetectLayer |= sf::layers::Bit(object().layer());
    m_Owner.reset();
    m_OwnerLayer = -1;
    Recycle();
}

}  // namespace game

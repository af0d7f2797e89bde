#include "game/ai/AIFighterSensorSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/StateDigest.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "game/core/LayerMaskExtensions.h"
#include "game/weapons/Missile.h"

namespace game {
namespace {

// "Behind" includes exactly abeam; the angle comes out of an arc cosine, so a unit placed
// exactly abeam must not fall ahead by a rounding error.
constexpr float kAbeamTolerance = 1e-3f;
// Room for a full battle of missiles and aircraft in the per-frame searches.
constexpr std::size_t kScratchUnits = 128;
constexpr sf::Vec3 kWorldDown{0, -1, 0};

}  // namespace

void AIFighterSensorSystem::ResetSettings() {
    WillHitUnit = false;
    WillHitGround = false;
    IsHitSomething = false;
    m_AvoidContinueHitTimer = 0;
    IsHit_AvoidPos = sf::Vec3(0);
    WillBeAttackByMissile = false;
    WillBeAttack = false;
}

void AIFighterSensorSystem::OnEnabled() {
    if (m_HasBeenInit) ResetSettings();
}

void AIFighterSensorSystem::OnStarted() {
    // Room for a full battle's missiles and aircraft, so the per-frame searches never grow.
    m_TagScratch.reserve(kScratchUnits);
    m_HitScratch.reserve(16);
    ResetSettings();
    m_HasBeenInit = true;
}

void AIFighterSensorSystem::OnUpdate() {
    DetectMissile();
    DetectHostile();
    DetectUnit();
    DetectGround();
    if (IsHitSomething && sf::Time::GameTime() - m_AvoidContinueHitTimer > avoidContinueHitMaxTime) {
        IsHitSomething = false;
    }
}

const sf::Transform& AIFighterSensorSystem::StartPoint() const {
    const sf::Transform* start = detectStartPoint.get();
    return start ? *start : transform();
}

bool AIFighterSensorSystem::IsBehind(const sf::Vec3& position) const {
    const sf::Transform& s = StartPoint();
    return sf::math::Distance(s.position(), position) <= detectUnitRange &&
           sf::math::Angle(s.position() - position, s.forward()) <= 90 + kAbeamTolerance;
}

bool AIFighterSensorSystem::IsSelf(const sf::SceneObject& hit) const {
    return hit.transform().IsChildOf(object().transform());
}

void AIFighterSensorSystem::DetectMissile() {
    WillBeAttackByMissile = false;
    world().FindObjectsWithTag(missileTag, m_TagScratch);
    for (sf::SceneObject* candidate : m_TagScratch) {
        const Missile* missile = candidate->GetComponent<Missile>();
        if (!missile || missile->AttackTarget() != &object()) continue;
        if (IsBehind(candidate->transform().position())) {
            WillBeAttackByMissile = true;
            return;
        }
    }
}

void AIFighterSensorSystem::DetectHostile() {
    WillBeAttack = false;
    for (const std::string& tag : hostileTags) {
        world().FindObjectsWithTag(tag, m_TagScratch);
        for (sf::SceneObject* hostile : m_TagScratch) {
            // A template that names its own tag among its hostiles must not fear itself.
            if (hostile == &object()) continue;
            if (IsBehind(hostile->transform().position())) {
                WillBeAttack = true;
                return;
            }
        }
    }
}

bool AIFighterSensorSystem::ProbeHits(const sf::Vec3& direction, float distance, sf::LayerMask layers) {
    const sf::Vec3 origin = StartPoint().position();
    const auto hit = sf::Physics::Raycast(origin, direction, distance);
    if (!hit || !hit->object) return false;
    if (!IsSelf(*hit->object)) return LayerMaskExtensions::Contains(layers, hit->object->layer());
    // The fighter's own hull must not hide what lies beyond it on the probe.
    sf::Physics::RaycastAll(origin, direction, m_HitScratch, distance);
    for (const sf::RayHit& h : m_HitScratch) {
        if (h.object && !IsSelf(*h.object)) return LayerMaskExtensions::Contains(layers, h.object->layer());
    }
    return false;
}

void AIFighterSensorSystem::DetectUnit() {
    const sf::Transform& s = StartPoint();
    const sf::Vec3 forward = s.forward(), up = s.up(), right = s.right();
    m_AvoidHitUnit_CheckDirections = {
        sf::math::Normalized(forward + up),    sf::math::Normalized(forward - up),
        sf::math::Normalized(forward),         sf::math::Normalized(forward + right),
        sf::math::Normalized(forward - right),
    };
    bool any = false;
    for (const sf::Vec3& direction : m_AvoidHitUnit_CheckDirections) {
        // Every probe is cast, hit or not, so that each frame costs the same.
        any = ProbeHits(direction, CheckUnitDistance, avoidHitUnitLayer) || any;
    }
    WillHitUnit = any;
}

void AIFighterSensorSystem::DetectGround() {
    WillHitGround = ProbeHits(kWorldDown, checkGroundDistance, avoidHitGroundLayer);
}

void AIFighterSensorSystem::OnCollisionBegin(const sf::Collision& collision) {
    if (!collision.object) return;
    if (&collision.object->transform().root().object() == &object()) return;
    if (!LayerMaskExtensions::Contains(avoidHitUnitLayer, collision.object->layer())) return;
    const sf::Vec3 p = transform().position();
    const sf::Vec3 c = collision.contacts.empty() ? collision.object->transform().position() : collision.contacts[0].point;
    IsHit_AvoidPos = p + kAvoidDistance * sf::math::Normalized(p - c);
    m_AvoidContinueHitTimer = sf::Time::GameTime();
    IsHitSomething = true;
}

sf::Vec3 AIFighterSensorSystem::GetAvoidHitPos() {
    if (IsHitSomething) return IsHit_AvoidPos;
    if (WillHitGround) return GetAvoidHitGroundPos();
    return GetAvoidHitUnitPos();
}

sf::Vec3 AIFighterSensorSystem::GetAvoidHitGroundPos() const {
    const sf::Transform& s = StartPoint();
    return s.position() - kAvoidDistance * s.forward();
}

sf::Vec3 AIFighterSensorSystem::GetAvoidHitUnitPos() {
    const sf::Transform& s = StartPoint();
    sf::Vec3 chosen = -s.forward();
    if (WillHitUnit) {
        // Anything at all blocks a way out here, even on a layer the probes do not fear.
        for (const sf::Vec3& direction : m_AvoidHitUnit_CheckDirections) {
            if (!sf::Physics::Raycast(s.position(), direction, CheckUnitDistance)) {
                chosen = direction;
                break;
            }
        }
    }
    return s.position() + chosen;
}

void AIFighterSensorSystem::AddToDigest(sf::StateDigest& digest) const {
    digest.Add(WillHitUnit);
    digest.Add(WillHitGround);
    digest.Add(IsHitSomething);
    digest.Add(m_AvoidContinueHitTimer);
    digest.Add(IsHit_AvoidPos);
    digest.Add(WillBeAttackByMissile);
    digest.Add(WillBeAttack);
}

}  // namespace game

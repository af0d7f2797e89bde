// The pooled guided missile shared by the player and the AI. A launcher mounts it with Load
// and fires it with Launch; it drops, lights its motor and trails, and steers at its target
// by pure or lead pursuit. It sweeps a ray from where it was to where it is each frame, so
// it cannot pass through a thin target, and it never takes part in physics collisions.
// While flying it is tagged "Missile", which is how the radar and the AI find it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerGroup.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "game/core/PoolItem.h"

namespace sf {
class AudioSource;
class RigidBody;
class SceneObject;
class Transform;
}  // namespace sf

namespace game {

class Pool;
class ITrailEffect;

enum class GuidanceType { Pursuit = 0, Lead = 1 };

class Missile : public PoolItem {
public:
    static constexpr float MINIMUM_GUIDE_SPEED = 1.0f;

    struct TrailEffectInfo {
        sf::Ref<PoolItem> trail;  // a template implementing ITrailEffect
        sf::Ref<sf::Transform> trailMountPoint;
        sf::Ref<game::Pool> trailPool;
        ITrailEffect* trailEffectComponentHandler = nullptr;  // only while flying
    };
    struct HitEffectInfo {
        sf::Ref<PoolItem> effect;
        sf::LayerMask hitMatchLayer = sf::layers::All;
        sf::Ref<game::Pool> effectPool;
    };
    struct SelfDestructEffectInfo {
        sf::Ref<PoolItem> effect;
        sf::Ref<game::Pool> effectPool;
    };

    std::string tagWhenLoaded = "Untagged";
    std::string tagWhenLaunched = "Missile";
    GuidanceType guidanceType = GuidanceType::Pursuit;
    float sightViewAngle = 120;
    float sightDistance = 20000;
    float motorLifetime = 3;
    float acceleration = 15;
    float turnRate = 45;
    sf::Vec3 EjectVelocity{0};
    float dropDelay = 0.33f;
    float trackDelay = 0.25f;
    float autoDestroyTime = 10;
    int hitAttackTargetDamage = 10;
    sf::LayerMask collisionDetectLayer = sf::layers::All;
    sf::Ref<sf::Transform> collisionDetectPoint;
    sf::Ref<sf::Transform> attachPoint;
    std::vector<TrailEffectInfo> trailEffectInfoArray;
    std::vector<HitEffectInfo> hitEffectInfoArray;
    SelfDestructEffectInfo selfDestructEffectInfo;
    bool playSelfDestructEffect = false;
    sf::MixerGroup mixerGroup = sf::MixerGroup::Effects;
    std::shared_ptr<const sf::AudioClip> fireClip;
    float fireVolume = 1, fireMinDistance = 25, fireMaxDistance = 500;
    std::shared_ptr<const sf::AudioClip> loopClip;
    float loopVolume = 1, loopMinDistance = 25, loopMaxDistance = 500;

    // Mounts the missile under `parent` for `owner`, whose layer the sweep then skips.
    void Load(sf::SceneObject* owner, sf::Transform* parent);
    // Fires it with the launcher's velocity, at `attackTarget` or (none) unguided.
    void Launch(const sf::Vec3& basicVelocity, sf::SceneObject* attackTarget);
    // For a launcher that takes a mounted missile back without firing it.
    void ResetCollisionDetectLayer();

    sf::SceneObject* AttackTarget() const { return m_AttackTarget.get(); }
    bool AttackTargetTracking() const { return m_AttackTargetTracking; }
    bool IsLaunched() const { return m_IsLaunched; }
    bool IsActivated() const { return m_IsActivated; }
    float MissileSpeed() const { return m_MissileSpeed; }

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

private:
    void Activate();
    void Guide();
    void Move();
    void Sweep(sf::LayerMask mask);
    void MissileDestroy();
    sf::Vec3 SweptPosition() const;

    sf::Ref<sf::SceneObject> m_Owner;
    sf::Ref<sf::RigidBody> m_Rigidbody;
    bool m_IsLaunched = false;
    float m_LaunchTime = 0;
    sf::Vec3 m_LaunchVelocity{0};
    float m_LaunchSpeed = 0;
    float m_MissileSpeed = 0;
    bool m_IsActivated = false;
    float m_ActivateTime = 0;
    sf::Vec3 m_PreviousPosition{0};
    sf::Ref<sf::SceneObject> m_AttackTarget;
    bool m_AttackTargetTracking = false;
    sf::Vec3 m_AttackTargetPreviousPosition{0};
    sf::Quat m_GuidedRotation = sf::math::Identity;
    bool m_DestroyLock = false;
    bool m_HasSwept = false;  // a sweep has run since activation
    sf::Ref<sf::AudioSource> m_FireSource;
    sf::Ref<sf::AudioSource> m_LoopSource;
    // The component behind each trail handler, so that a trail destroyed with its pool is
    // never reached through the handler's plain pointer. One entry a trail record.
    std::vector<sf::Ref<sf::Component>> m_TrailComponents;
};

}  // namespace game

// The AI fighter's sense of danger. Each frame it asks four questions and keeps the answers
// as flags for the state machine's conditions: is a missile aimed at this fighter closing
// from behind, is a hostile aircraft behind it, will it fly into an obstacle (five short
// probes fanned ahead of the nose) or into the ground (one probe down). A real collision
// raises a hazard flag for a short hold time and fixes a point to flee toward.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RayHit.h"

namespace game {

class AIFighterSensorSystem : public sf::Component {
public:
    static constexpr int kCheckDirectionCount = 5;
    static constexpr float kAvoidDistance = 100;  // how far the flee points lie from the fighter

    sf::Ref<sf::Transform> detectStartPoint;  // the nose; none: the fighter's own transform
    float CheckUnitDistance = 50;
    float checkGroundDistance = 100;
    sf::LayerMask avoidHitUnitLayer = sf::layers::All;
    sf::LayerMask avoidHitGroundLayer = sf::layers::All;
    float avoidContinueHitMaxTime = 0.5f;
    std::string missileTag = "Missile";
    std::vector<std::string> hostileTags;
    float detectUnitRange = 250;

    // Read by the conditions; the avoid-hit state clears some of them when it ends.
    bool WillHitUnit = false;
    bool WillHitGround = false;
    bool IsHitSomething = false;
    sf::Vec3 IsHit_AvoidPos{0};
    bool WillBeAttackByMissile = false;
    bool WillBeAttack = false;

    // Where to flee: away from the last collision, up from the ground, or along the first
    // open probe direction.
    sf::Vec3 GetAvoidHitPos();
    sf::Vec3 GetAvoidHitUnitPos();
    sf::Vec3 GetAvoidHitGroundPos() const;

    void DetectMissile();
    void DetectHostile();
    void DetectUnit();
    void DetectGround();
    void ResetSettings();

    const std::array<sf::Vec3, kCheckDirectionCount>& CheckDirections() const { return m_AvoidHitUnit_CheckDirections; }

protected:
    void AddToDigest(sf::StateDigest& digest) const override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnUpdate() override;
    void OnCollisionBegin(const sf::Collision& collision) override;

private:
    const sf::Transform& StartPoint() const;
    bool IsBehind(const sf::Vec3& position) const;
    bool IsSelf(const sf::SceneObject& hit) const;
    // The probe's verdict: the nearest thing along the ray other than this fighter, if it is
    // on one of `layers`.
    bool ProbeHits(const sf::Vec3& direction, float distance, sf::LayerMask layers);

    std::array<sf::Vec3, kCheckDirectionCount> m_AvoidHitUnit_CheckDirections{};
    float m_AvoidContinueHitTimer = 0;
    bool m_HasBeenInit = false;
    std::vector<sf::SceneObject*> m_TagScratch;  // reused so that a frame's search allocates nothing
    std::vector<sf::RayHit> m_HitScratch;
};

}  // namespace game

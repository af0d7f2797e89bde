// The gun's lead marker on the HUD: where to point the gun so that rounds fired now meet the
// target if it holds its current velocity. Rounds leave at the bullet's speed plus the
// shooter's own velocity, so the solution is taken in the shooter's moving frame. Drawn only
// while the target is within gun range (bullet speed times lifetime) and the rounds can reach
// it before they expire. The target is the one set (the missile system feeds its locked
// target), else the nearest active object carrying one of the target tags ahead of the nose.
// Optionally it also places the gun's boresight at the same range, so that the player lays
// one mark on the other.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"

namespace game {

class FighterMachineGunSystem;

class GunLeadIndicator : public sf::Component {
public:
    struct Intercept {
        float time = 0;             // seconds of flight until the round meets the target
        sf::Vec3 aimDirection{0};   // unit: where the muzzle must point
        sf::Vec3 aimPoint{0};       // on the gun line at the meeting range, for drawing
    };

    // Rounds fired from `shooterPosition` at `bulletSpeed` along the aim direction plus
    // `shooterVelocity`, against a target at `targetPosition` moving at `targetVelocity`: the
    // earliest meeting, or none when the rounds can never catch it.
    static std::optional<Intercept> SolveIntercept(const sf::Vec3& shooterPosition, const sf::Vec3& shooterVelocity,
                                                   const sf::Vec3& targetPosition, const sf::Vec3& targetVelocity,
                                                   float bulletSpeed);

    sf::Ref<FighterMachineGunSystem> machineGun;  // none: the one on this object
    sf::Ref<sf::UiRect> leadMarker;               // placed in its parent's rectangle
    sf::Ref<sf::UiRect> boresight;                // optional; placed in its parent's rectangle
    sf::Ref<sf::Camera> mainCamera;               // none: the scene's main camera
    std::vector<std::string> targetTags{"Enemy"};
    float frontAngle = 60;          // degrees off the nose a tagged object may be to be chosen
    float boresightDistance = 500;  // range of the boresight while no lead is drawn

    // The target to lead; none goes back to choosing by tag.
    void SetTarget(sf::SceneObject* target);
    sf::SceneObject* GivenTarget() const { return m_SetTarget.get(); }
    // The target led this frame (set or chosen), or none.
    sf::SceneObject* CurrentTarget() const { return m_Target.get(); }
    sf::Vec3 TargetVelocity() const { return m_TargetVelocity; }
    // The solution drawn this frame; none while the marker is hidden.
    const std::optional<Intercept>& CurrentIntercept() const { return m_Intercept; }
    bool IsShown() const { return m_Intercept.has_value(); }
    // Bullet speed times lifetime; 0 without a gun or bullet.
    float GunRange() const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFixedUpdate() override;
    void OnDisabled() override;

private:
    // Places the marker once a frame where the camera shows the drawn poses.
    void FrameUpdate();

    FighterMachineGunSystem* Gun() const;
    sf::Transform& Muzzle() const;
    sf::SceneObject* ChooseTarget();
    void TrackTarget(sf::SceneObject* target);
    void Show(bool shown);
    static bool Place(sf::UiRect& marker, const sf::Camera& camera, const sf::Vec3& world);

    sf::Ref<sf::SceneObject> m_SetTarget;
    sf::Ref<sf::SceneObject> m_Target;
    sf::Vec3 m_TargetVelocity{0};
    sf::Vec3 m_TargetPreviousPosition{0};
    bool m_HasTargetPosition = false;
    std::optional<Intercept> m_Intercept;
    std::vector<sf::SceneObject*> m_Candidates;  // kept to search without allocating
};

}  // namespace game

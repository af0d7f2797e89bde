/*
 * Solves for where bullets meet a moving target and keeps a HUD marker on the spot to aim at.
 * Physics steps measure the target's velocity from successive positions. Once per drawn frame
 * FrameUpdate chooses the target, solves the intercept with that velocity and places the marks.
 * The two paths share m_Target and its velocity, so a change of target goes through TrackTarget,
 * which drops the old measurement.
 */
#include "game/weapons/GunLeadIndicator.h"

#include "game/fighter/DrawnPoseStage.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/FighterMachineGunSystem.h"

namespace game {

using sf::Vec2;
using sf::Vec3;
namespace math = sf::math;

std::optional<GunLeadIndicator::Intercept> GunLeadIndicator::SolveIntercept(const Vec3& shooterPosition,
                                                                           const Vec3& shooterVelocity,
                                                                           const Vec3& targetPosition,
                                                                           const Vec3& targetVelocity,
                                                                           float bulletSpeed) {
    if (!(bulletSpeed > 0)) return std::nullopt;
    // In the shooter's frame the round leaves at bulletSpeed in a straight line: find the
    // time t at which |R + V t| = s t, R and V the target's relative position and velocity.
    const glm::dvec3 r(targetPosition - shooterPosition);
    const glm::dvec3 v(targetVelocity - shooterVelocity);
    const double s = bulletSpeed;
    // Squaring |R + V t| = s t gives a t² + b t + c = 0. A target 800 ahead, receding at 200
    // against rounds at 1000, gives a = -960000, b = 320000, c = 640000 and roots -0.67 and 1. At
    // t = 1 both have covered 1000.
    const double a = glm::dot(v, v) - s * s;
    const double b = 2 * glm::dot(r, v);
    const double c = glm::dot(r, r);
    if (c < 1e-12) return std::nullopt;  // on top of the muzzle: no direction to lead

    double t = -1;
    // With a near zero the quadratic shrinks to b t + c = 0, and dividing by 2a would blow up. The
    // tolerance scales with s² so that it suits slow and fast rounds alike.
    if (std::fabs(a) < 1e-9 * s * s) {
        // As fast as the rounds: only a target coming closer is ever caught.
        if (b < 0) t = -c / b;
    } else {
        const double disc = b * b - 4 * a * c;
        // As c is positive, this needs a > 0: a target faster than the rounds whose path they
        // never reach.
        if (disc < 0) return std::nullopt;
        const double root = std::sqrt(disc);
        const double t1 = (-b - root) / (2 * a), t2 = (-b + root) / (2 * a);
        // The sign of a decides which root is smaller, so they are sorted. The smaller positive
        // one is the earliest meeting; if both are negative, the check on t below rejects the
        // result.
        const double lo = std::min(t1, t2), hi = std::max(t1, t2);
        t = lo > 0 ? lo : hi;
    }
    if (!(t > 0)) return std::nullopt;

    const glm::dvec3 meet = r + v * t;  // where the round is, relative to the moving shooter
    Intercept out;
    out.time = static_cast<float>(t);
    // By the choice of t, meet is s * t long, so this division normalises it.
    out.aimDirection = Vec3(meet / (s * t));
    // Added to the shooter's present position, this leaves out the shooter's own travel during the
    // flight and so stays on the gun line.
    out.aimPoint = shooterPosition + Vec3(meet);
    return out;
}

void GunLeadIndicator::OnCreated() {
    if (!machineGun) machineGun = GetComponent<FighterMachineGunSystem>();
}

void GunLeadIndicator::OnEnabled() {
    world().System<DrawnPoseStage>().Add<GunLeadIndicator, &GunLeadIndicator::FrameUpdate>(*this, 30);
    // Stale samples would turn the target's movement while this was disabled into one huge
    // velocity. A target given through SetTarget is kept.
    m_Target.reset();
    m_HasTargetPosition = false;
    m_TargetVelocity = Vec3(0);
    m_Intercept.reset();
    Show(false);
}

void GunLeadIndicator::SetTarget(sf::SceneObject* target) { m_SetTarget = target; }

FighterMachineGunSystem* GunLeadIndicator::Gun() const { return machineGun.get(); }

sf::Transform& GunLeadIndicator::Muzzle() const {
    FighterMachineGunSystem* gun = Gun();
    sf::Transform* muzzle = gun ? gun->openFirePoint.get() : nullptr;
    return muzzle ? *muzzle : transform();
}

float GunLeadIndicator::GunRange() const {
    FighterMachineGunSystem* gun = Gun();
    const Bullet* bullet = gun ? gun->BulletTemplate() : nullptr;
    return bullet ? bullet->speed * bullet->autoDestroyTime : 0;
}

// AI fighters move in physics steps, so their velocity is measured there: measured per frame
// it would read 0, 1 or 2 steps of motion depending on how frames and steps fall.
void GunLeadIndicator::OnFixedUpdate() {
    sf::SceneObject* target = m_Target.get();
    if (!target) {
        m_HasTargetPosition = false;
        return;
    }
    const Vec3 position = target->transform().position();
    const float dt = sf::Time::FrameTime();
    // The first step after a change of target only records a position; a velocity needs two.
    if (m_HasTargetPosition && dt > 0) m_TargetVelocity = (position - m_TargetPreviousPosition) / dt;
    m_TargetPreviousPosition = position;
    m_HasTargetPosition = true;
}

void GunLeadIndicator::TrackTarget(sf::SceneObject* target) {
    // This runs each frame, so an unchanged target must keep its measured velocity.
    if (m_Target == target) return;
    m_Target = target;
    m_TargetVelocity = Vec3(0);
    // Otherwise the gap between the old and new targets would be read as motion.
    m_HasTargetPosition = false;
}

sf::SceneObject* GunLeadIndicator::ChooseTarget() {
    if (sf::SceneObject* set = m_SetTarget.get()) {
        // An inactive set target stays set but yields to the tag search until it is active again.
        if (set->activeInHierarchy()) return set;
    }
    const Vec3 from = transform().position();
    const Vec3 nose = transform().forward();
    const float minCos = std::cos(frontAngle * math::Deg2Rad);
    sf::SceneObject* best = nullptr;
    float bestDistance = 0;
    for (const std::string& tag : targetTags) {
        world().FindObjectsWithTag(tag, m_Candidates);
        for (sf::SceneObject* candidate : m_Candidates) {
            if (candidate == &object()) continue;
            const Vec3 offset = candidate->transform().position() - from;
            const float distance = math::Magnitude(offset);
            // The dot product is distance times the cosine of the angle off the nose, so no
            // arccosine is needed. At 60 degrees, an object 1000 away must lie at least 500 along
            // the nose.
            if (distance <= 0 || glm::dot(offset, nose) < minCos * distance) continue;
            // The best candidate carries over from tag to tag, so the nearest wins whatever the
            // order of targetTags.
            if (!best || distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
        }
    }
    return best;
}

void GunLeadIndicator::OnDisabled() {
    if (auto* stage = world().FindSystem<DrawnPoseStage>()) stage->Remove(*this);
}

void GunLeadIndicator::FrameUpdate() {
    TrackTarget(ChooseTarget());
    m_Intercept.reset();
    FighterMachineGunSystem* gun = Gun();
    const Bullet* bullet = gun ? gun->BulletTemplate() : nullptr;
    sf::SceneObject* target = m_Target.get();
    sf::Camera* camera = mainCamera ? mainCamera.get() : sf::Camera::main();
    const sf::Transform& muzzle = Muzzle();
    const Vec3 shooter = muzzle.position();

    if (bullet && target && camera) {
        const Vec3 targetPosition = target->transform().position();
        // Present distance alone is not enough: with a lifetime of 0.9 s and a speed of 1000, a
        // target at 800 is in range, yet receding at 200 it is met only after 1 s.
        if (math::Distance(shooter, targetPosition) <= GunRange()) {
            auto solution = SolveIntercept(shooter, gun->FighterCurrentVelocity(), targetPosition, m_TargetVelocity,
                                           bullet->speed);
            // A meeting after the rounds expire would lead the player into shooting at nothing.
            if (solution && solution->time <= bullet->autoDestroyTime) m_Intercept = solution;
        }
    }
    bool shown = false;
    if (m_Intercept && camera) {
        if (sf::UiRect* marker = leadMarker.get()) shown = Place(*marker, *camera, m_Intercept->aimPoint);
    }
    // CurrentIntercept and IsShown must agree with the HUD, so a solution that could not be drawn
    // is dropped.
    if (!shown) m_Intercept.reset();
    Show(shown);

    if (sf::UiRect* sight = boresight.get(); sight && camera) {
        // Speed times flight time is the aim point's distance from the muzzle, so the marks
        // coincide when the gun points the right way.
        const float range = m_Intercept && bullet ? bullet->speed * m_Intercept->time : boresightDistance;
        Place(*sight, *camera, shooter + muzzle.forward() * range);
    }
}

void GunLeadIndicator::Show(bool shown) {
    sf::UiRect* marker = leadMarker.get();
    if (marker && marker->object().activeSelf() != shown) marker->object().SetActive(shown);
}

bool GunLeadIndicator::Place(sf::UiRect& marker, const sf::Camera& camera, const Vec3& world) {
    const Vec3 screen = camera.WorldToScreenPoint(world);
    if (screen.z <= 0) return false;  // behind the camera
    sf::UiRect* area = marker.parentRect();
    if (!area) return false;
    Vec2 local;
    if (!area->ScreenPointToLocal(Vec2(screen.x, screen.y), local)) return false;
    const sf::UiRectF rect = area->rect();
    if (!rect.Contains(local)) return false;  // off the HUD
    // The anchored position counts from the anchor, not from the rectangle's origin. With a
    // minimum of (-200, -100) and an anchor at (0, 0), local (50, 20) becomes (250, 120).
    marker.SetAnchoredPosition(local - (rect.min() + marker.anchorMin() * rect.size()));
    return true;
}

}  // namespace game

/*
 * Flies a drone round a circle and handles its damage, loss and return. The angle on the orbit is
 * the master state: each fixed step advances it, and OrbitPoint and OrbitRotation turn it into a
 * pose. ReduceLife switches the object off at zero life and notes the time, and Respawn resets
 * life, angle and pose and switches it on again. FlyStraight reuses the same path with a huge
 * orbit.
 */
#include "content/range/TargetDrone.h"

#include "engine/core/StateDigest.h"
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"

namespace content {

// Life is 0 until this runs, so the drone counts as down before its start; Respawn gives it full
// life.
void TargetDrone::OnStarted() {
    m_Body = GetComponent<sf::RigidBody>();
    Respawn();
}

void TargetDrone::Respawn() {
    m_Life = lifeMax;
    m_Angle = startAngle;
    const sf::Vec3 at = OrbitPoint(m_Angle);
    const sf::Quat facing = OrbitRotation(m_Angle);
    transform().SetPositionAndRotation(at, facing);
    // The body is set to the pose as well as the transform, so the next fixed step moves on from
    // the starting point and not from where the drone was lost.
    if (auto* body = m_Body.get()) {
        body->SetPosition(at);
        body->SetRotation(facing);
    }
    object().SetActive(true);
}

void TargetDrone::FlyStraight(const sf::Vec3& from, const sf::Vec3& heading) {
    sf::Vec3 level(heading.x, 0, heading.z);
    // A heading that is straight up, straight down or zero has no level part to normalize, so
    // forward is used.
    if (glm::length(level) < 1e-4f) level = sf::math::Forward;
    level = glm::normalize(level);
    // At 100 km the path bends little: after 10 s at 80 m/s the drone has flown 800 m and strayed
    // about 800² / 200000 = 3.2 m sideways.
    orbitRadius = 100000;
    clockwise = true;
    // A clockwise orbit heads along (cos a, 0, -sin a) at angle a.
    const float a = std::atan2(-level.z, level.x);
    startAngle = a * sf::math::Rad2Deg;
    // Solves OrbitPoint for the centre, so that the start angle lands on `from`. Heading +z gives
    // a = -90 degrees and a centre 100 km toward +x, to the right of the path.
    orbitCentre = from - sf::Vec3(std::sin(a), 0, std::cos(a)) * orbitRadius;
    Respawn();
}

sf::Vec3 TargetDrone::OrbitPoint(float angle) const {
    const float a = angle * sf::math::Deg2Rad;
    return orbitCentre + sf::Vec3(std::sin(a), 0, std::cos(a)) * orbitRadius;
}

sf::Quat TargetDrone::OrbitRotation(float angle) const {
    const float a = angle * sf::math::Deg2Rad;
    // The tangent of the orbit, banked into the turn as a real aircraft would fly it.
    const sf::Vec3 tangent = clockwise ? sf::Vec3(std::cos(a), 0, -std::sin(a)) : sf::Vec3(-std::cos(a), 0, std::sin(a));
    const float g = 9.81f;
    // Bank of a level turn, atan(v² / (g r)): 80 m/s on a radius of 600 gives atan(6400 / 5886),
    // about 47 degrees. The floor of 1 keeps a zero radius from dividing by zero.
    const float bank = (std::atan(speed * speed / (g * std::max(orbitRadius, 1.0f)))) * sf::math::Rad2Deg;
    return sf::math::LookRotation(tangent, sf::math::Up) * sf::math::Euler(0, 0, clockwise ? -bank : bank);
}

void TargetDrone::OnFixedUpdate() {
    if (IsDown() || orbitRadius <= 0) return;
    // Arc length over radius gives radians: 80 m/s at radius 600 is about 7.6 degrees a second, or
    // a lap in some 47 s. The radius check above guards this division.
    const float step = (speed * world().stepTime() / orbitRadius) * sf::math::Rad2Deg;
    m_Angle += clockwise ? step : -step;  // clockwise seen from above: a right turn
    const sf::Vec3 at = OrbitPoint(m_Angle);
    const sf::Quat facing = OrbitRotation(m_Angle);
    if (auto* body = m_Body.get()) {
        body->MovePosition(at);
        body->MoveRotation(facing);
    } else {
        transform().SetPositionAndRotation(at, facing);
    }
}

void TargetDrone::AddLife(int life) {
    // Healing cannot revive a downed drone.
    if (IsDown()) return;
    m_Life = std::min(lifeMax, m_Life + life);
}

void TargetDrone::ReduceLife(int life) {
    // Further hits on a downed drone stop here, so they neither repeat the explosion nor restart
    // the respawn delay.
    if (IsDown()) return;
    m_Life = std::max(0, m_Life - life);
    if (m_Life > 0) return;
    m_DownSince = world().gameTime();
    game::PoolManager* pools = game::PoolManager::GetInstance();
    if (auto* effect = dieEffect.get(); effect && pools) {
        if (auto* pool = pools->GetPool_AutoCreate(effect))
            pool->SpawnGameObjectPoolItem(transform().position(), transform().rotation());
    }
    // Switched off, not destroyed: missiles chasing it let go, markers drop it, and the
    // drone field can bring the same object back.
    object().SetActive(false);
}

// Position and facing follow from the angle and the orbit, so the angle stands for both.
void TargetDrone::AddToDigest(sf::StateDigest& digest) const {
    digest.Add(m_Life);
    digest.Add(m_Angle);
}

}  // namespace content

/*
 * Applies the water's forces point by point on each physics step: every sample point below the
 * surface gets an upward push and a drag against its own velocity, both applied at that point, so
 * uneven immersion also turns the body. OnStarted resolves the body and the water first, and
 * OnFixedUpdate does nothing while either is missing.
 */
#include "engine/physics/Buoyancy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WaterSurface.h"

namespace sf {

void Buoyancy::OnStarted() {
    m_Body = GetComponent<RigidBody>();
    if (!water) water = world().FindObjectOfType<WaterSurface>();
}

void Buoyancy::OnFixedUpdate() {
    m_Submerged = 0;
    RigidBody* body = m_Body.get();
    const WaterSurface* surface = water.get();
    if (!body || !surface || body->isKinematic() || samplePoints.empty() || fullDepth <= 0) return;

    const float g = glm::length(world().System<PhysicsWorld>().gravity());
    const float share = body->mass() / static_cast<float>(samplePoints.size());
    // With mass 400, four points, g 10, buoyancy 2 and fullDepth 1, share is 100 and each point
    // gets 2000 N per metre; at 0.5 m the four together give 4000 N, exactly the weight.
    const float pushPerMetre = share * g * buoyancy / fullDepth;
    // The body's own pose: the transform may show an interpolated one.
    const Vec3 position = body->position();
    const Quat rotation = body->rotation();
    const Vec3 scale = transform().lossyScale();
    for (const Vec3& local : samplePoints) {
        const Vec3 point = position + rotation * (local * scale);
        const float depth = surface->DepthAt(point);
        if (depth <= 0) continue;
        ++m_Submerged;
        const float immersion = depth < fullDepth ? depth / fullDepth : 1.0f;
        const Vec3 v = body->GetPointVelocity(point);
        Vec3 force(0, pushPerMetre * (depth < fullDepth ? depth : fullDepth), 0);
        force.y -= share * verticalDamping * v.y * immersion;
        force.x -= share * horizontalDamping * v.x * immersion;
        force.z -= share * horizontalDamping * v.z * immersion;
        body->AddForceAtPosition(force, point);
    }
}

}  // namespace sf

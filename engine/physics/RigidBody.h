// A body the physics moves: gravity, velocity, forces, drag and collisions with everything
// else. The colliders on its object and below it (down to the next body) are its shape.
// A dynamic body writes its pose to the transform after each step; moving the transform
// from game code teleports it. A kinematic body follows its transform (or MovePosition) and
// pushes dynamic bodies without being pushed, and still reports contacts.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsActor.h"

class btRigidBody;
class btCompoundShape;

namespace sf {

class Collider;
class PhysicsWorld;

enum class ForceKind {
    Force,           // newtons, over the next step
    Acceleration,    // metres per second squared over the next step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

enum class Interpolation {
    None,         // the transform shows the pose of the last step
    Interpolate,  // drawn between the last two steps' poses (a step behind, smooth)
    Extrapolate,  // drawn ahead of the last step by its velocity
};

enum class CollisionDetection {
    Discrete,    // tested at each step's pose; a fast body may pass through thin things
    Continuous,  // swept between steps, so that fast bodies do not tunnel
};

// Axes, in world space, along or about which the body does not move.
enum class BodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasAll(BodyConstraints set, BodyConstraints wanted) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(wanted)) == static_cast<unsigned>(wanted);
}

class RigidBody : public Component {
public:
    RigidBody();
    RigidBody(const RigidBody& other);  // settings and velocities; the copy makes its own body
    ~RigidBody() override;

    // --- Settings (take effect at once)
    float mass() const { return m_Mass; }
    void SetMass(float kilograms);
    // Fraction-per-second style damping: velocity is divided by (1 + drag * dt) each step.
    float drag() const { return m_Drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool isKinematic() const { return m_Kinematic; }
    // Turning dynamic, a body keeps the velocity it was moving with.
    void SetKinematic(bool kinematic);
    bool useGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    // Off: the body still moves and is found by queries, but touches nothing.
    bool detectCollisions() const { return m_DetectCollisions; }
    void SetDetectCollisions(bool detect);
    Interpolation interpolation() const { return m_Interpolation; }
    void SetInterpolation(Interpolation mode) { m_Interpolation = mode; }
    CollisionDetection collisionDetection() const { return m_CollisionDetection; }
    void SetCollisionDetection(CollisionDetection mode);
    BodyConstraints constraints() const { return m_Constraints; }
    void SetConstraints(BodyConstraints constraints);

    // --- State
    Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Radians per second about world axes.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& radiansPerSecond);
    // The body's own pose (the transform may show an interpolated one).
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;
    // Teleport body and transform at once.
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    // Arrive at this pose at the end of the next step; a kinematic body sweeps there, pushing
    // what is in its way.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    void AddForce(const Vec3& force, ForceKind mode = ForceKind::Force);
    void AddRelativeForce(const Vec3& localForce, ForceKind mode = ForceKind::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceKind mode = ForceKind::Force);
    void AddTorque(const Vec3& torque, ForceKind mode = ForceKind::Force);
    void AddRelativeTorque(const Vec3& localTorque, ForceKind mode = ForceKind::Force);

    bool IsSleeping() const;
    void WakeUp();
    bool isSimulated() const { return m_Body != nullptr; }

    // Velocities and the body's own pose: what the next step moves on from.
    void AddToDigest(StateDigest& digest) const override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class ContactTracker;

    struct SweepBlocker;
    struct Pose {
        Vec3 position{0};
        Quat rotation = math::Identity;
    };

    void CreateBody(PhysicsWorld& physics);
    void DestroyBody();
    void AddToWorld();
    void RemoveFromWorld();
    void ApplyType();          // kinematic or dynamic, mass, gravity, sleeping
    void ApplyConstraints();
    void ApplyContinuous();
    void RebuildCompound();
    void UpdateLayers();
    void SetBodyPose(const Pose& objectPose, bool teleport);
    Pose BodyObjectPose() const;  // the object's pose as the body has it
    void SyncFromTransform();
    void PrepareStep(float dt);
    void SweepContinuous();
    void FinishStep();
    void WriteInterpolated(float alpha, float dt);
    void RestoreAfterInterpolation();

    // Settings
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_Kinematic = false;
    bool m_UseGravity = true;
    bool m_DetectCollisions = true;
    Interpolation m_Interpolation = Interpolation::None;
    CollisionDetection m_CollisionDetection = CollisionDetection::Discrete;
    BodyConstraints m_Constraints = BodyConstraints::None;
    // Velocities held while the body is not simulated, handed to it when it is.
    Vec3 m_Velocity{0};
    Vec3 m_AngularVelocity{0};

    // Simulation state: made when enabled, never copied.
    PhysicsWorld* m_Physics = nullptr;
    std::unique_ptr<btCompoundShape> m_Compound;
    std::unique_ptr<btRigidBody> m_Body;
    PhysicsActor m_Actor;
    std::vector<Collider*> m_Attached;  // colliders bound to this body (solid ones make the compound)
    Vec3 m_CenterOfMass{0};            // in the object's frame
    float m_SweepRadius = 0;           // continuous detection: the ball swept along each step's move
    bool m_InWorld = false;
    bool m_CompoundDirty = false;
    bool m_Leaving = false;
    std::uint64_t m_SyncedStamp = 0;        // transform stamp after our last write or read
    std::uint64_t m_InterpolatedStamp = 0;  // stamp after writing a drawn (interpolated) pose
    bool m_HasMovePosition = false, m_HasMoveRotation = false, m_MovedByTarget = false;
    Vec3 m_MovePosition{0};
    Quat m_MoveRotation = math::Identity;
    Vec3 m_PendingAcceleration{0};
    Vec3 m_PendingAngularAcceleration{0};
    Vec3 m_VelocityBeforeStep{0};
    Pose m_PoseBeforeStep, m_PoseAfterStep;
    int m_Index = -1;  // slot in the physics world's body list
};

}  // namespace sf

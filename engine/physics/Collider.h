// The shape of an object for contacts, triggers and queries. A collider belongs to the
// nearest rigid body on its object or an ancestor; without one it is static. A trigger
// reports overlaps (OnTriggerBegin/Stay/End) instead of colliding.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/render/MeshData.h"

class btCollisionShape;
class btCollisionObject;

namespace sf {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);  // settings only; the copy builds its own shape
    ~Collider() override;

    bool isTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's frame (scaled with it).
    const Vec3& center() const { return m_Center; }
    void SetCenter(const Vec3& center);

    int layer() const;
    RigidBody* attachedBody() const;
    // Enabled on an active object and taking part in contacts and queries.
    bool isSimulated() const;
    // World-space box around the shape; empty when not simulated.
    Bounds bounds() const;

protected:
    // A Bullet shape built for the collider's current settings and world scale.
    struct BuiltShape {
        std::shared_ptr<const void> data;  // what the shape reads from (mesh, heights), kept alive with it
        std::unique_ptr<btCollisionShape> shape;
        float volume = 0;                  // weights the centre of mass of a body's compound
        BuiltShape();
        BuiltShape(BuiltShape&&) noexcept;
        BuiltShape& operator=(BuiltShape&&) noexcept;
        ~BuiltShape();
    };
    // Empty `shape` when the settings describe nothing (a missing mesh).
    virtual BuiltShape BuildShape(const Vec3& scale) const = 0;
    // Concave shapes never join a body's compound: they stand alone and follow the body.
    virtual bool StandsAlone() const { return false; }
    // Where the shape's own origin sits in the object's frame, before scaling.
    virtual Vec3 ShapeOrigin() const { return m_Center; }
    // A setting the shape is built from changed.
    void ShapeChanged();
    // What the current shape was built from (BuiltShape::data); empty before it is built.
    const std::shared_ptr<const void>& shapeData() const { return m_Shape.data; }
    // A collider that answers ray casts itself, faster than Bullet's general path, says so
    // and gives the first crossing of the world segment: its fraction and the world normal.
    virtual bool CastsOwnRays() const { return false; }
    virtual bool RaycastSegment(const Vec3& from, const Vec3& to, float& fraction, Vec3& normal) const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    friend class ContactTracker;

    // Where the shape sits in the world, or relative to the body's object.
    Vec3 WorldShapeOrigin() const;
    bool RebuildShapeIfScaled();
    void UpdateLonePose();
    void CreateLone(PhysicsWorld& physics);
    void DestroyLone();

    bool m_IsTrigger = false;
    Vec3 m_Center{0};

    // Simulation state: made when enabled, never copied.
    PhysicsWorld* m_Physics = nullptr;
    RigidBody* m_Body = nullptr;
    BuiltShape m_Shape;
    Vec3 m_ShapeScale{0};
    std::unique_ptr<btCollisionObject> m_Lone;  // the object of a collider standing alone
    PhysicsActor m_Actor;
    bool m_LoneInWorld = false;
    bool m_InCompound = false;
    bool m_NeedsBind = false;
    bool m_ShapeDirty = false;
    int m_Layer = -1;                 // layer when last synced
    std::uint64_t m_SeenStamp = 0;    // transform stamp when last synced
    Vec3 m_BodyLocalPosition{0};      // pose in the body object's frame, for its compound
    Quat m_BodyLocalRotation = math::Identity;
    int m_Index = -1;                 // slot in the physics world's collider list
};

}  // namespace sf

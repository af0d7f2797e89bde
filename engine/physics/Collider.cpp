/*
 * Ties a collider's settings to its place in the simulation. Enabling hands it to the
 * PhysicsWorld, and later setting changes only mark it and request a bind, so the getters that
 * depend on binding first let the world catch up. A collider takes part either inside a body's
 * compound or through its own collision object, which CreateLone adds to the Bullet world and
 * DestroyLone takes out.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace sf {
using bullet::ToBt;
using bullet::ToVec3;

// Defined here, where btCollisionShape is a complete type: the unique_ptr could not delete it from
// the header's forward declaration.
Collider::BuiltShape::BuiltShape() = default;
Collider::BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
Collider::BuiltShape& Collider::BuiltShape::operator=(BuiltShape&&) noexcept = default;
Collider::BuiltShape::~BuiltShape() = default;

Collider::Collider() = default;

Collider::Collider(const Collider& other) : Component(other), m_IsTrigger(other.m_IsTrigger), m_Center(other.m_Center) {}

Collider::~Collider() {
    // Normally out of the simulation since it was disabled; not when a handler destroyed it
    // while it was leaving.
    if (m_Physics) m_Physics->UnregisterCollider(*this);
}

void Collider::OnEnabled() { world().System<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisabled() {
    if (m_Physics) m_Physics->RemoveCollider(*this);
}

int Collider::layer() const { return object().layer(); }

RigidBody* Collider::attachedBody() const {
    // A pending bind may change the owning body, so it is settled before m_Body is read; this
    // const getter can therefore trigger structural work.
    if (m_Physics && m_NeedsBind) m_Physics->SyncStructure();
    return m_Body;
}

bool Collider::isSimulated() const {
    if (m_Physics && m_NeedsBind) m_Physics->SyncStructure();
    return m_InCompound || m_LoneInWorld;
}

Bounds Collider::bounds() const {
    Bounds out;
    if (!isSimulated()) return out;
    btVector3 lo, hi;
    m_Shape.shape->getAabb(ToBt(WorldShapeOrigin(), transform().rotation()), lo, hi);
    out.center = ToVec3((lo + hi) * 0.5f);
    out.extents = ToVec3((hi - lo) * 0.5f);
    return out;
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == m_IsTrigger) return;
    if (m_Physics) {
        // Touching as a solid and overlapping as a trigger are different reports: end the old ones.
        Ref<Collider> alive(this);
        // Ending contacts runs handlers, which may destroy this collider; the Ref tells whether
        // members may still be touched. The flag flips only afterwards, so the ends go out under
        // the old kind.
        m_Physics->EndContactsOfCollider(*this);
        if (!alive) return;
    }
    m_IsTrigger = trigger;
    if (m_Physics) m_Physics->RequestBind(*this);
}

void Collider::SetCenter(const Vec3& center) {
    m_Center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Outside the simulation nothing needs marking; the setting is simply kept.
    if (!m_Physics) return;
    m_ShapeDirty = true;
    m_Physics->RequestBind(*this);
}

bool Collider::RaycastSegment(const Vec3&, const Vec3&, float&, Vec3&) const { return false; }

Vec3 Collider::WorldShapeOrigin() const { return transform().TransformPoint(ShapeOrigin()); }

bool Collider::RebuildShapeIfScaled() {
    const Vec3 scale = glm::abs(transform().lossyScale());
    // The tolerance is relative, so large and tiny objects are treated alike: at scale (1, 1, 1) a
    // difference up to about 0.000017 is ignored. Returning true only marks the shape dirty;
    // nothing is built here.
    if (glm::length(scale - m_ShapeScale) <= 1e-5f * glm::length(scale)) return false;
    m_ShapeDirty = true;
    return true;
}

void Collider::UpdateLonePose() {
    m_Lone->setWorldTransform(ToBt(WorldShapeOrigin(), transform().rotation()));
    // Bullet has a broadphase box to refresh only once the object is in its world. During
    // CreateLone this is skipped, and adding the object computes the box from the pose just set.
    if (m_LoneInWorld) m_Physics->dynamics().updateSingleAabb(m_Lone.get());
}

void Collider::CreateLone(PhysicsWorld& physics) {
    // The object is reused if the collider stood alone before, so everything that depends on
    // shape, body or trigger state is set again below.
    if (!m_Lone) m_Lone = std::make_unique<btCollisionObject>();
    btCollisionObject& lone = *m_Lone;
    lone.setCollisionShape(m_Shape.shape.get());
    m_Actor = PhysicsActor{};
    m_Actor.body = m_Body;
    m_Actor.collider = this;
    m_Actor.object = &lone;
    lone.setUserPointer(&m_Actor);
    int flags = m_IsTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (m_Body) {
        // Rides on its body: moved by us every step, never asleep.
        lone.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        lone.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        lone.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        lone.forceActivationState(ISLAND_SLEEPING);
    }
    m_Actor.ownRays = CastsOwnRays();
    UpdateLonePose();
    physics.RefreshLayers(m_Actor);
    physics.dynamics().addCollisionObject(&lone, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    m_LoneInWorld = true;
    if (m_Actor.ownRays) physics.m_OwnRayColliders.push_back(this);
}

void Collider::DestroyLone() {
    if (!m_LoneInWorld) return;
    m_Physics->dynamics().removeCollisionObject(m_Lone.get());
    m_LoneInWorld = false;
    // Uses the answer stored by CreateLone rather than asking CastsOwnRays again, so removal
    // matches what was added.
    if (m_Actor.ownRays) std::erase(m_Physics->m_OwnRayColliders, this);
}

}  // namespace sf

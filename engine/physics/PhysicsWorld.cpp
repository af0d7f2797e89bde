#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RigidBody.h"

namespace sf {
using bullet::ToBt;

namespace {

// Pose differences below these are float noise from moving the parent, not a moved child.
constexpr float kPoseEpsilon = 1e-4f;

bool SamePose(const Vec3& p0, const Quat& r0, const Vec3& p1, const Quat& r1) {
    return glm::length(p0 - p1) < kPoseEpsilon && std::fabs(std::fabs(glm::dot(r0, r1)) - 1.0f) < kPoseEpsilon;
}

}  // namespace

// Inside a body's compound the broadphase cannot tell its colliders apart; Bullet asks this
// for every child pair, and the layer matrix decides. Shapes we build point at their collider.
bool PhysicsWorld::ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<const Collider*>(a->getUserPointer());
    auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb || !ca->m_Physics) return true;
    return ca->m_Physics->LayersCollide(ca->layer(), cb->layer());
}

// Which pairs Bullet's own pipeline works on: only those that need a collision response.
// Contacts for reports come from the tracker's fresh tests, which use ContactAllowed.
struct PhysicsWorld::PairFilter : btOverlapFilterCallback {
    explicit PairFilter(PhysicsWorld& p) : physics(p) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const PhysicsActor*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        auto* b = static_cast<const PhysicsActor*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        return a && b && physics.ResponseAllowed(*a, *b);
    }
    PhysicsWorld& physics;
};

PhysicsWorld::PhysicsWorld(World& world) : m_World(world) {
    BulletMemory::Install();
    m_LayerCollides.fill(layers::All);
    // A battle's bodies at once (fighters, missiles, units, the player): the list grows only
    // past what no scene has yet flown.
    m_Bodies.reserve(1024);
    m_Config = std::make_unique<btDefaultCollisionConfiguration>();
    m_Dispatcher = std::make_unique<btCollisionDispatcher>(m_Config.get());
    m_Broadphase = std::make_unique<btDbvtBroadphase>();
    m_Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_Dynamics = std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                                           m_Config.get());
    m_Dynamics->setGravity(ToBt(m_Gravity));
    // Static and sleeping objects keep their boxes; we update them when they are moved.
    m_Dynamics->setForceUpdateAllAabbs(false);
    m_Filter = std::make_unique<PairFilter>(*this);
    m_Broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_Filter.get());
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
    m_Contacts = std::make_unique<ContactTracker>(*this);
    m_QuerySphere = std::make_unique<btSphereShape>(1.0f);
    m_QueryObject = std::make_unique<btCollisionObject>();
    m_QueryObject->setCollisionShape(m_QuerySphere.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The world frees its objects before its systems, so normally nothing is left here.
    while (!m_Colliders.empty()) UnregisterCollider(*m_Colliders.back());
    while (!m_Bodies.empty()) UnregisterBody(*m_Bodies.back());
}

std::size_t PhysicsWorld::touchingPairCount() const { return m_Contacts->pairCount(); }

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    m_Gravity = gravity;
    m_Dynamics->setGravity(ToBt(gravity));
    for (RigidBody* b : m_Bodies) b->ApplyType();
}

// ---------------------------------------------------------------- layer matrix

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= layers::Count || b < 0 || b >= layers::Count) return;
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    if (ignore) {
        m_LayerCollides[a] &= ~layers::Bit(b);
        m_LayerCollides[b] &= ~layers::Bit(a);
    } else {
        m_LayerCollides[a] |= layers::Bit(b);
        m_LayerCollides[b] |= layers::Bit(a);
    }
    // Pairs Bullet already keeps were filtered with the old matrix.
    for (RigidBody* body : m_Bodies) {
        RefreshLayers(body->m_Actor);
        if (body->m_InWorld) m_Dynamics->refreshBroadphaseProxy(body->m_Body.get());
    }
    for (Collider* c : m_Colliders) {
        if (!c->m_LoneInWorld) continue;
        RefreshLayers(c->m_Actor);
        m_Dynamics->refreshBroadphaseProxy(c->m_Lone.get());
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= layers::Count || b < 0 || b >= layers::Count) return false;
    return !LayersCollide(a, b);
}

LayerMask PhysicsWorld::CollidesWith(LayerMask set) const {
    LayerMask out = 0;
    for (int layer = 0; layer < layers::Count; ++layer) {
        if (layers::Contains(set, layer)) out |= m_LayerCollides[static_cast<std::size_t>(layer)];
    }
    return out;
}

void PhysicsWorld::RefreshLayers(PhysicsActor& actor) {
    LayerMask set = 0;
    if (actor.collider) {
        set = layers::Bit(actor.collider->layer());
    } else if (actor.body) {
        for (Collider* c : actor.body->m_Attached) {
            if (c->m_InCompound) set |= layers::Bit(c->layer());
        }
    }
    actor.layers = set;
    actor.collidesWith = CollidesWith(set);
}

bool PhysicsWorld::ContactAllowed(const PhysicsActor& a, const PhysicsActor& b) const {
    if (!a.body && !b.body) return false;  // static things never report to each other
    if (a.body == b.body) return false;    // nor does a body with itself
    if ((a.body && !a.body->m_DetectCollisions) || (b.body && !b.body->m_DetectCollisions)) return false;
    return (a.collidesWith & b.layers) != 0;
}

bool PhysicsWorld::ResponseAllowed(const PhysicsActor& a, const PhysicsActor& b) const {
    if ((a.collider && a.collider->m_IsTrigger) || (b.collider && b.collider->m_IsTrigger)) return false;
    auto dynamic = [](const PhysicsActor& x) { return x.body && !x.collider && !x.body->m_Kinematic; };
    if (!dynamic(a) && !dynamic(b)) return false;
    return ContactAllowed(a, b);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddBody(RigidBody& body) {
    if (body.m_Physics) return;
    body.m_Physics = this;
    body.m_Index = static_cast<int>(m_Bodies.size());
    m_Bodies.push_back(&body);
    if (body.m_CompoundDirty) m_CompoundsPending = true;  // marked while it was out
    body.CreateBody(*this);
    body.AddToWorld();
    // Colliders below it that belonged to a farther body, or to none, are now its own.
    for (Collider* c : m_Colliders) {
        if (c->transform().IsChildOf(body.transform())) RequestBind(*c);
    }
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    if (!body.m_Physics || body.m_Leaving) return;
    body.m_Leaving = true;
    Ref<RigidBody> alive(&body);
    EndContactsOfBody(body);
    if (!alive) return;  // a handler destroyed it; its destructor has cleaned up
    body.m_Velocity = body.velocity();
    body.m_AngularVelocity = body.angularVelocity();
    UnregisterBody(body);
}

void PhysicsWorld::UnregisterBody(RigidBody& body) {
    // Its colliders fall back to the next body up, or become static.
    while (!body.m_Attached.empty()) {
        Collider& c = *body.m_Attached.back();
        Detach(c);
        RequestBind(c);
    }
    body.RemoveFromWorld();
    RigidBody* last = m_Bodies.back();
    m_Bodies[static_cast<std::size_t>(body.m_Index)] = last;
    last->m_Index = body.m_Index;
    m_Bodies.pop_back();
    body.m_Index = -1;
    body.m_Physics = nullptr;
    body.m_Leaving = false;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.m_Physics) return;
    collider.m_Physics = this;
    collider.m_Index = static_cast<int>(m_Colliders.size());
    m_Colliders.push_back(&collider);
    RequestBind(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (!collider.m_Physics) return;
    Ref<Collider> alive(&collider);
    EndContactsOfCollider(collider);
    if (!alive || !collider.m_Physics) return;
    UnregisterCollider(collider);
}

void PhysicsWorld::UnregisterCollider(Collider& collider) {
    Detach(collider);
    Collider* last = m_Colliders.back();
    m_Colliders[static_cast<std::size_t>(collider.m_Index)] = last;
    last->m_Index = collider.m_Index;
    m_Colliders.pop_back();
    collider.m_Index = -1;
    collider.m_Physics = nullptr;
    collider.m_NeedsBind = false;
}

void PhysicsWorld::RequestBind(Collider& collider) {
    collider.m_NeedsBind = true;
    m_BindPending = true;
}

void PhysicsWorld::RefilterBody(RigidBody& body) {
    if (body.m_InWorld) {
        // Re-adding puts the body in the right Bullet lists for its kind and filters its pairs again.
        body.RemoveFromWorld();
        body.AddToWorld();
    }
    for (Collider* c : body.m_Attached) {
        if (c->m_LoneInWorld) m_Dynamics->refreshBroadphaseProxy(c->m_Lone.get());
    }
}

void PhysicsWorld::EndContactsOfBody(RigidBody& body) {
    m_Contacts->EndPairsWhere([&body](const Collider& c) { return c.m_Body == &body; });
}

void PhysicsWorld::EndContactsOfCollider(Collider& collider) {
    m_Contacts->EndPairsWhere([&collider](const Collider& c) { return &c == &collider; });
}

// ---------------------------------------------------------------- binding colliders to bodies

RigidBody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    for (const SceneObject* o = &collider.object(); o; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* body = dynamic_cast<RigidBody*>(component.get());
            if (body && body->m_Physics == this && !body->m_Leaving && !body->isDestroyed()) return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::Bind(Collider& c) {
    c.m_NeedsBind = false;
    RigidBody* body = FindBodyFor(c);
    const bool placed = c.m_InCompound || c.m_LoneInWorld;
    const bool wantsLone = !body || c.StandsAlone() || c.m_IsTrigger;
    if (!c.m_ShapeDirty && c.m_Shape.shape && placed && body == c.m_Body && wantsLone == c.m_LoneInWorld) return;
    Detach(c);
    if (c.m_ShapeDirty || !c.m_Shape.shape) {
        c.m_ShapeDirty = false;
        c.m_ShapeScale = glm::abs(c.transform().lossyScale());
        c.m_Shape = c.BuildShape(c.m_ShapeScale);
        if (c.m_Shape.shape) c.m_Shape.shape->setUserPointer(&c);
    }
    Attach(c, body);
}

void PhysicsWorld::Attach(Collider& c, RigidBody* body) {
    c.m_Body = body;
    c.m_Layer = c.layer();
    c.m_SeenStamp = c.transform().changeStamp();
    if (!c.m_Shape.shape) return;  // nothing to simulate
    if (body) body->m_Attached.push_back(&c);
    if (body && !c.StandsAlone() && !c.m_IsTrigger) {
        c.m_InCompound = true;
        body->m_CompoundDirty = true;
        m_CompoundsPending = true;
    } else {
        c.CreateLone(*this);
    }
}

void PhysicsWorld::Detach(Collider& c) {
    RigidBody* body = c.m_Body;
    if (c.m_InCompound && body) {
        // Out of the compound at once: the compound must never point at a shape about to go.
        body->m_Compound->removeChildShape(c.m_Shape.shape.get());
        body->m_CompoundDirty = true;
        m_CompoundsPending = true;
    }
    c.m_InCompound = false;
    c.DestroyLone();
    if (body) std::erase(body->m_Attached, &c);
    c.m_Body = nullptr;
}

// ---------------------------------------------------------------- keeping Bullet in step

void PhysicsWorld::SyncStructure() {
    if (m_BindPending) {
        m_BindPending = false;
        for (std::size_t i = 0; i < m_Colliders.size(); ++i) {
            if (m_Colliders[i]->m_NeedsBind) Bind(*m_Colliders[i]);
        }
    }
    if (!m_CompoundsPending) return;
    m_CompoundsPending = false;
    for (RigidBody* b : m_Bodies) {
        if (b->m_CompoundDirty) b->RebuildCompound();
    }
}

void PhysicsWorld::SyncColliderPose(Collider& c) {
    if (!c.m_InCompound && !c.m_LoneInWorld) return;
    const int layer = c.layer();
    if (layer != c.m_Layer) {
        c.m_Layer = layer;
        if (c.m_LoneInWorld) {
            RefreshLayers(c.m_Actor);
            m_Dynamics->refreshBroadphaseProxy(c.m_Lone.get());
        } else if (c.m_Body) {
            RefreshLayers(c.m_Body->m_Actor);
            if (c.m_Body->m_InWorld) m_Dynamics->refreshBroadphaseProxy(c.m_Body->m_Body.get());
        }
    }
    const std::uint64_t stamp = c.transform().changeStamp();
    if (stamp == c.m_SeenStamp) return;
    c.m_SeenStamp = stamp;
    // Moved under another parent: out of its body's tree, or into one.
    const bool leftBody = c.m_Body && !c.transform().IsChildOf(c.m_Body->transform());
    if (leftBody || (!c.m_Body && FindBodyFor(c))) {
        RequestBind(c);
        return;
    }
    if (c.RebuildShapeIfScaled()) {
        RequestBind(c);
        return;
    }
    if (c.m_LoneInWorld) {
        c.UpdateLonePose();
        return;
    }
    // A child collider that moved relative to its body (an animated part) moves in the compound.
    RigidBody& body = *c.m_Body;
    const Quat bodyRotation = body.transform().rotation();
    const Quat inverse = math::Inverse(bodyRotation);
    const Vec3 localPosition = inverse * (c.WorldShapeOrigin() - body.transform().position());
    const Quat localRotation = glm::normalize(inverse * c.transform().rotation());
    if (SamePose(localPosition, localRotation, c.m_BodyLocalPosition, c.m_BodyLocalRotation)) return;
    c.m_BodyLocalPosition = localPosition;
    c.m_BodyLocalRotation = localRotation;
    btCompoundShape& compound = *body.m_Compound;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (compound.getChildShape(i) == c.m_Shape.shape.get()) {
            compound.updateChildTransform(i, ToBt(localPosition - body.m_CenterOfMass, localRotation));
            if (body.m_InWorld) m_Dynamics->updateSingleAabb(body.m_Body.get());
            break;
        }
    }
}

void PhysicsWorld::Sync() {
    SyncStructure();
    for (std::size_t i = 0; i < m_Colliders.size(); ++i) SyncColliderPose(*m_Colliders[i]);
    SyncStructure();  // shapes rebuilt for a new scale
    for (RigidBody* b : m_Bodies) b->SyncFromTransform();
}

void PhysicsWorld::SyncTransforms() {
    Sync();
    m_QuerySyncFrame = m_World.frameCount();
    m_QuerySyncStep = m_StepCount;
}

void PhysicsWorld::SyncForQuery() {
    // Once a frame and after each step is enough for game code that moves things in its
    // updates and queries afterwards; structural changes are always taken in.
    if (m_QuerySyncFrame != m_World.frameCount() || m_QuerySyncStep != m_StepCount) SyncTransforms();
    else SyncStructure();
}

// ---------------------------------------------------------------- the frame

void PhysicsWorld::OnFrameBegin(World&) {
    for (RigidBody* b : m_Bodies) b->RestoreAfterInterpolation();
}

void PhysicsWorld::OnFixedStep(World& world, float dt) {
    m_StepLength = dt;
    Sync();
    for (RigidBody* b : m_Bodies) b->PrepareStep(dt);
    // One Bullet step of exactly dt: a maximum of zero sub-steps means "step by what you are given".
    m_Dynamics->stepSimulation(dt, 0);
    ++m_StepCount;
    m_LastStepTime = world.gameTime();
    for (RigidBody* b : m_Bodies) b->SweepContinuous();
    for (RigidBody* b : m_Bodies) b->FinishStep();
    // Triggers and meshes riding on bodies follow them before the contact pass.
    for (std::size_t i = 0; i < m_Colliders.size(); ++i) {
        Collider& c = *m_Colliders[i];
        if (c.m_LoneInWorld && c.m_Body) SyncColliderPose(c);
    }
    m_Dynamics->updateAabbs();

    // Everything that moves is tested against the world; static things are found by them.
    std::vector<PhysicsActor*>& actors = m_StepActors;
    actors.clear();
    for (RigidBody* b : m_Bodies) {
        if (b->m_InWorld && b->m_DetectCollisions && b->m_Compound->getNumChildShapes() > 0) actors.push_back(&b->m_Actor);
    }
    for (Collider* c : m_Colliders) {
        if (c->m_LoneInWorld && c->m_Body && c->m_Body->m_DetectCollisions) actors.push_back(&c->m_Actor);
    }
    m_Contacts->Update(*m_Dynamics, actors);
}

void PhysicsWorld::OnFrameEnd(World& world) {
    const float alpha = math::Clamp01((world.gameTime() - m_LastStepTime) / m_StepLength);
    for (RigidBody* b : m_Bodies) b->WriteInterpolated(alpha, m_StepLength);
}

}  // namespace sf

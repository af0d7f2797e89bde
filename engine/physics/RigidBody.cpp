/*
 * Ties a scene object's transform to a Bullet body whose shape is a compound of the attached
 * colliders. Bullet's origin is the centre of mass, so poses cross over through SetBodyPose and
 * BodyObjectPose, which add and take off m_CenterOfMass. A physics step runs SyncFromTransform,
 * PrepareStep, Bullet's own step, SweepContinuous and FinishStep, in that order. WriteInterpolated
 * then puts a drawn pose in the transform at the end of the frame, and RestoreAfterInterpolation
 * takes it out when the next begins. The transform's change stamps tell these writes from moves by
 * game code.
 */
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/StateDigest.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace sf {
using bullet::ToBt;
using bullet::ToQuat;
using bullet::ToVec3;

namespace {
// Bullet reads a mass of zero as "cannot move", so a dynamic body has to stay above it: SetMass(0)
// stores 0.0001.
constexpr float kMinMass = 1e-4f;
// Bullet's own defaults (0.8 m/s, 1 rad/s) put slow bodies to sleep in mid-slide.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// A frozen axis gets 0 and a free one 1, to be multiplied into velocities and impulses: a set
// holding only the y flag gives (1, 0, 1).
btVector3 AxisFactors(BodyConstraints set, BodyConstraints x, BodyConstraints y, BodyConstraints z) {
    return btVector3(HasAll(set, x) ? 0.0f : 1.0f, HasAll(set, y) ? 0.0f : 1.0f, HasAll(set, z) ? 0.0f : 1.0f);
}
}  // namespace

namespace {
// A body's own colliders (a fighter has a few): room made when the body is, which is while
// the scene loads for every pooled copy, not when a copy first flies in the battle.
constexpr std::size_t kAttachedRoom = 4;
}  // namespace

RigidBody::RigidBody() { m_Attached.reserve(kAttachedRoom); }

// Copies settings and stored velocities only. The Bullet body, the registration, the attached
// colliders and pending moves belong to the source; the copy gets its own when it is enabled.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      m_Mass(other.m_Mass),
      m_Drag(other.m_Drag),
      m_AngularDrag(other.m_AngularDrag),
      m_Kinematic(other.m_Kinematic),
      m_UseGravity(other.m_UseGravity),
      m_DetectCollisions(other.m_DetectCollisions),
      m_Interpolation(other.m_Interpolation),
      m_CollisionDetection(other.m_CollisionDetection),
      m_Constraints(other.m_Constraints),
      m_Velocity(other.m_Velocity),
      m_AngularVelocity(other.m_AngularVelocity) {
    m_Attached.reserve(kAttachedRoom);
}

// UnregisterBody detaches the colliders and takes the Bullet body out of the world, which must
// happen before the members that own the body and the compound are freed.
RigidBody::~RigidBody() {
    // Normally out of the simulation since it was disabled; not when a handler destroyed it
    // while it was leaving.
    if (m_Physics) m_Physics->UnregisterBody(*this);
}

void RigidBody::OnEnabled() { world().System<PhysicsWorld>().AddBody(*this); }

// RemoveBody ends the contacts, then saves the live velocities in m_Velocity and
// m_AngularVelocity, so a body enabled again goes on at the speed it had.
void RigidBody::OnDisabled() {
    if (m_Physics) m_Physics->RemoveBody(*this);
}

// ---------------------------------------------------------------- settings

void RigidBody::SetMass(float kilograms) {
    m_Mass = std::max(kilograms, kMinMass);
    if (m_Body) ApplyType();
}

// PrepareStep divides by 1 + drag * dt; a negative drag could bring that divisor to zero or below.
// Drag is read afresh each step, so nothing has to be passed to Bullet here.
void RigidBody::SetDrag(float drag) { m_Drag = std::max(drag, 0.0f); }
void RigidBody::SetAngularDrag(float drag) { m_AngularDrag = std::max(drag, 0.0f); }

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == m_Kinematic) return;
    // Set before the pairs are filtered again, because ResponseAllowed reads it to tell a dynamic
    // body from a kinematic one.
    m_Kinematic = kinematic;
    if (!m_Body) return;
    ApplyType();
    m_Physics->RefilterBody(*this);
}

void RigidBody::SetUseGravity(bool use) {
    m_UseGravity = use;
    if (m_Body) ApplyType();
}

void RigidBody::SetDetectCollisions(bool detect) {
    if (detect == m_DetectCollisions) return;
    if (m_Physics && !detect) {
        // Ending contacts can run handlers, and one may destroy this body; no member may be
        // touched after that.
        Ref<RigidBody> alive(this);
        m_Physics->EndContactsOfBody(*this);
        if (!alive) return;
    }
    m_DetectCollisions = detect;
    // Tested again rather than remembered from above: a handler may have disabled the body, which
    // clears m_Physics.
    if (m_Physics) m_Physics->RefilterBody(*this);
}

void RigidBody::SetCollisionDetection(CollisionDetection mode) {
    m_CollisionDetection = mode;
    if (m_Body) ApplyContinuous();
}

void RigidBody::SetConstraints(BodyConstraints constraints) {
    m_Constraints = constraints;
    if (m_Body) ApplyConstraints();
}

// Gives Bullet the mass, inertia, flags and gravity for the body's kind. The inertia depends on
// the child shapes, so RebuildCompound calls this again whenever they change.
void RigidBody::ApplyType() {
    btRigidBody& body = *m_Body;
    if (m_Kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // A zero mass marks a body static; ours moves, so it is kinematic instead.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        // Speed left from a dynamic phase must not linger: Bullet works out a kinematic body's
        // velocity from its change of pose in each step.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Bullet skips that velocity for a sleeping body, so a kinematic one is kept awake for
        // good.
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setGravity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (m_Compound->getNumChildShapes() > 0) {
            m_Compound->calculateLocalInertia(m_Mass, inertia);
        } else {
            // For mass 10 this is 1 on each axis, the same as a solid ball of radius 0.5 (0.4 * 10
            // * 0.25). Bullet takes an inertia of zero as "cannot turn", and torques would do
            // nothing.
            inertia = btVector3(1, 1, 1) * (0.1f * m_Mass);  // a body without shape turns like a small ball
        }
        body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                             btCollisionObject::CF_STATIC_OBJECT));
        body.setMassProps(m_Mass, inertia);
        // The state has to be forced: Bullet's ordinary activation calls refuse to leave
        // DISABLE_DEACTIVATION, and a body that was once kinematic could never sleep.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
        // After setMassProps, since Bullet turns the acceleration into a force with the mass it
        // holds at this moment.
        body.setGravity(m_UseGravity ? ToBt(m_Physics->m_Gravity) : btVector3(0, 0, 0));
    }
    // The world-space inertia would otherwise still be the one from the old mass and shape until
    // Bullet next refreshes it.
    body.updateInertiaTensor();
}

void RigidBody::ApplyConstraints() {
    using C = BodyConstraints;
    // Bullet applies these factors to forces and impulses but not to velocities set directly, so
    // the code that sets velocities multiplies by them itself.
    m_Body->setLinearFactor(AxisFactors(m_Constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    m_Body->setAngularFactor(AxisFactors(m_Constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
}

void RigidBody::ApplyContinuous() {
    // Bullet sweeps only bodies of one convex shape, and ours are compounds: we sweep them
    // ourselves after each step (SweepContinuous), with a ball a little thinner than the body.
    m_SweepRadius = 0;
    // A radius of zero is what switches SweepContinuous off.
    if (m_CollisionDetection == CollisionDetection::Discrete || m_Compound->getNumChildShapes() == 0) return;
    btVector3 lo, hi;
    m_Compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    // Half the thinnest side decides: a 6 x 2 x 10 box has halves 3, 1 and 5 and gets radius 0.8.
    // A flat shape still gets 0.008, so continuous detection stays on.
    m_SweepRadius = 0.8f * std::max(std::min({half.x(), half.y(), half.z()}), 0.01f);
}

// The first thing in the way of a continuous body's move that it would push against.
struct RigidBody::SweepBlocker : btCollisionWorld::ClosestConvexResultCallback {
    SweepBlocker(const PhysicsWorld& p, const PhysicsActor& s, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), physics(p), self(s), motion(to - from) {}

    // Stands in for Bullet's group and mask test, so the sweep stops only at things the body would
    // get a collision response from; triggers are passed through.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* other = static_cast<const PhysicsActor*>(object->getUserPointer());
        return object != self.object && other && physics.Blocks(self, *other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Already touching and moving away, or along: not a hit (it would pin a resting body).
        const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A real hit has its normal against the motion. Falling 10 onto a floor gives a dot
        // product of -10 and counts; sliding 10 along it gives 0, above the limit of -0.001, and
        // does not. Returning the fraction unchanged lets the search go on as if nothing was
        // found.
        if (normal.dot(motion) >= -1e-4f * motion.length()) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    const PhysicsWorld& physics;
    const PhysicsActor& self;
    btVector3 motion;
};

// ---------------------------------------------------------------- the Bullet body

void RigidBody::CreateBody(PhysicsWorld& physics) {
    // Runs each time the body enters the simulation. The Bullet objects are made once and kept, so
    // everything below the first block must reset what an earlier stay left behind.
    m_Physics = &physics;
    if (!m_Body) {
        // No tree over the children: a body has a handful, and Bullet's tree walks allocate.
        m_Compound = std::make_unique<btCompoundShape>(false, 4);
        // No motion state is given: poses are written to and read from the body directly. The zero
        // inertia lasts only until ApplyType below.
        btRigidBody::btRigidBodyConstructionInfo info(m_Mass, nullptr, m_Compound.get(), btVector3(0, 0, 0));
        m_Body = std::make_unique<btRigidBody>(info);
        m_Body->setSleepingThresholds(kSleepLinear, kSleepAngular);
        m_Body->setDamping(0.0f, 0.0f);  // drag is ours: Bullet's damping cannot go past 1
        // Without this flag Bullet would overwrite the body's gravity with the world's when it is
        // added, and m_UseGravity would have no effect.
        m_Body->setFlags(m_Body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    m_Actor = PhysicsActor{};
    m_Actor.body = this;
    m_Actor.object = m_Body.get();
    // Bullet keeps this address and the pair filter reads it back, so the actor must stay where it
    // is as long as the body is in the world.
    m_Body->setUserPointer(&m_Actor);
    // The compound is empty here, as leaving the simulation detached every collider.
    // RebuildCompound finds the real centre once they are bound again.
    m_CenterOfMass = Vec3(0);
    m_Body->clearForces();
    ApplyType();
    ApplyConstraints();
    ApplyContinuous();
    SetBodyPose({transform().position(), transform().rotation()}, true);
    m_SyncedStamp = transform().changeStamp();
    m_InterpolatedStamp = 0;
    // Equal poses mean that a frame drawn before the first step shows the body at rest where it
    // is.
    m_PoseBeforeStep = m_PoseAfterStep = BodyObjectPose();
    m_HasMovePosition = m_HasMoveRotation = m_MovedByTarget = false;
    m_PendingAcceleration = m_PendingAngularAcceleration = Vec3(0);
    if (!m_Kinematic) {
        // ApplyConstraints has already set the factor, so frozen axes drop out: (3, 4, 0) with y
        // frozen starts as (3, 0, 0).
        m_Body->setLinearVelocity(ToBt(m_Velocity) * m_Body->getLinearFactor());
        m_Body->setAngularVelocity(ToBt(m_AngularVelocity) * m_Body->getAngularFactor());
    }
    m_VelocityBeforeStep = velocity();
    UpdateLayers();
}

void RigidBody::AddToWorld() {
    if (m_InWorld || !m_Body) return;
    // The group and mask are only formal for pairs: with PairFilter installed Bullet asks it
    // instead, and the layer matrix decides.
    m_Physics->dynamics().addRigidBody(m_Body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    m_InWorld = true;
}

void RigidBody::RemoveFromWorld() {
    if (!m_InWorld) return;
    m_Physics->dynamics().removeRigidBody(m_Body.get());
    m_InWorld = false;
}

void RigidBody::UpdateLayers() { m_Physics->RefreshLayers(m_Actor); }

// Called by SyncStructure after colliders were bound, detached or reshaped. The centre of mass
// moves with the set of children, so all are placed anew.
void RigidBody::RebuildCompound() {
    m_CompoundDirty = false;
    btCompoundShape& compound = *m_Compound;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

    // Children sit where their transforms put them, relative to the body's object; the
    // centre of mass is their volume-weighted middle.
    const Vec3 origin = transform().position();
    const Quat inverse = math::Inverse(transform().rotation());
    Vec3 weighted(0);
    float volume = 0;
    for (Collider* c : m_Attached) {
        if (!c->m_InCompound) continue;
        // Also what SyncColliderPose later compares with, to notice a child that moved relative to
        // the body.
        c->m_BodyLocalPosition = inverse * (c->WorldShapeOrigin() - origin);
        c->m_BodyLocalRotation = glm::normalize(inverse * c->transform().rotation());
        weighted += c->m_BodyLocalPosition * c->m_Shape.volume;
        volume += c->m_Shape.volume;
    }
    // Taken while m_CenterOfMass still holds the old centre; read after the change, the object
    // would appear to jump by the difference. In the world Bullet's pose is used, as the transform
    // may hold a drawn one.
    const Pose objectPose = m_InWorld ? BodyObjectPose() : Pose{origin, transform().rotation()};
    // Volume 3 at x = 0 and volume 1 at x = 4 give 4 / 4 = 1, and the children then sit at -1 and
    // 3 in the compound. Without volume the object's origin serves as the centre.
    m_CenterOfMass = volume > 0 ? weighted / volume : Vec3(0);
    for (Collider* c : m_Attached) {
        if (!c->m_InCompound) continue;
        compound.addChildShape(ToBt(c->m_BodyLocalPosition - m_CenterOfMass, c->m_BodyLocalRotation),
                               c->m_Shape.shape.get());
    }
    // Inertia and sweep radius are measured from the children, so both wait until these are in
    // place.
    ApplyType();
    ApplyContinuous();
    SetBodyPose(objectPose, true);
    const LayerMask before = m_Actor.layers;
    UpdateLayers();
    // The broadphase filtered this body's pairs with its old layers (none, while it was empty).
    if (m_InWorld && before != m_Actor.layers) m_Physics->dynamics().refreshBroadphaseProxy(m_Body.get());
}

void RigidBody::SetBodyPose(const Pose& objectPose, bool teleport) {
    // With the object at (10, 0, 0), a centre of (1, 0, 0) and a quarter turn about z, Bullet's
    // origin becomes (10, 1, 0).
    const btTransform t = ToBt(objectPose.position + objectPose.rotation * m_CenterOfMass, objectPose.rotation);
    m_Body->setWorldTransform(t);
    // A kinematic body that is moved (not teleported) keeps its previous pose there, so
    // that Bullet derives its velocity from the move.
    if (teleport) m_Body->setInterpolationWorldTransform(t);
    // The world does not refresh the boxes of resting objects by itself, so queries would look for
    // the body at its old place.
    if (m_InWorld) m_Physics->dynamics().updateSingleAabb(m_Body.get());
    if (!m_Kinematic) m_Body->activate();
}

// The inverse of SetBodyPose: where the simulation has the object, whatever pose the transform is
// drawn with.
RigidBody::Pose RigidBody::BodyObjectPose() const {
    const btTransform& t = m_Body->getWorldTransform();
    const Quat rotation = glm::normalize(ToQuat(t.getRotation()));
    return {ToVec3(t.getOrigin()) - rotation * m_CenterOfMass, rotation};
}

// ---------------------------------------------------------------- stepping

void RigidBody::SyncFromTransform() {
    if (!m_InWorld) return;
    const std::uint64_t stamp = transform().changeStamp();
    // Either stamp means that the last write to the transform was one already matched with Bullet,
    // or our own drawn pose; any other stamp is a move from outside.
    if (stamp == m_SyncedStamp || stamp == m_InterpolatedStamp) return;
    // Game code moved the transform: a dynamic body jumps there keeping its velocity, a
    // kinematic one moves there over the coming step.
    SetBodyPose({transform().position(), transform().rotation()}, !m_Kinematic);
    m_SyncedStamp = stamp;
    m_InterpolatedStamp = 0;
}

void RigidBody::PrepareStep(float dt) {
    if (!m_InWorld) return;
    if (m_HasMovePosition || m_HasMoveRotation) {
        // Starts from the present pose so that a target for position alone keeps the rotation, and
        // the other way round.
        Pose target = BodyObjectPose();
        if (m_HasMovePosition) target.position = m_MovePosition;
        if (m_HasMoveRotation) target.rotation = m_MoveRotation;
        SetBodyPose(target, !m_Kinematic);
        m_HasMovePosition = m_HasMoveRotation = false;
        // Tells FinishStep to write the transform even for a kinematic body, whose transform does
        // not know of the target yet.
        m_MovedByTarget = true;
    }
    // Taken after the targets, so a dynamic body's jump to one is neither swept nor blended.
    m_PoseBeforeStep = BodyObjectPose();
    btRigidBody& body = *m_Body;
    if (!m_Kinematic && body.isActive()) {
        btVector3 v = body.getLinearVelocity() + ToBt(m_PendingAcceleration * dt) * body.getLinearFactor();
        btVector3 w = body.getAngularVelocity() + ToBt(m_PendingAngularAcceleration * dt) * body.getAngularFactor();
        // Dividing slows the body but cannot turn it round, however strong the drag: with dt 0.02,
        // drag 2 takes 10 m/s to 10 / 1.04 = 9.6, and drag 100 takes it to 3.3.
        v /= 1.0f + m_Drag * dt;
        w /= 1.0f + m_AngularDrag * dt;
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
    }
    // Accelerations count for one step only; AddForce must be called again before each step to
    // keep pushing.
    m_PendingAcceleration = m_PendingAngularAcceleration = Vec3(0);
    m_VelocityBeforeStep = ToVec3(body.getLinearVelocity());
}

// Must run between Bullet's step, which gives the end of the move, and FinishStep, which copies
// the corrected pose to the transform.
void RigidBody::SweepContinuous() {
    if (!m_InWorld || m_Kinematic || m_SweepRadius <= 0 || !m_DetectCollisions) return;
    const btVector3 from = ToBt(m_PoseBeforeStep.position + m_PoseBeforeStep.rotation * m_CenterOfMass);
    btTransform now = m_Body->getWorldTransform();
    const btVector3 to = now.getOrigin();
    // Moves shorter than the ball itself cannot jump over anything.
    if ((to - from).length2() <= m_SweepRadius * m_SweepRadius) return;
    btSphereShape ball(m_SweepRadius);
    SweepBlocker blocker(*m_Physics, m_Actor, from, to);
    m_Physics->dynamics().convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), from),
                                          btTransform(btQuaternion::getIdentity(), to), blocker);
    if (!blocker.hasHit()) return;
    // Stop where the ball touched; the next step's contact takes the impact.
    now.setOrigin(from.lerp(to, blocker.m_closestHitFraction));
    // Only the position is pulled back: a move from 0 to 10 with a hit at fraction 0.4 ends at 4.
    // Rotation and velocity stay, so the impact still has its full speed.
    m_Body->setWorldTransform(now);
    m_Body->setInterpolationWorldTransform(now);
    m_Physics->dynamics().updateSingleAabb(m_Body.get());
}

void RigidBody::FinishStep() {
    if (!m_InWorld) return;
    const Pose pose = BodyObjectPose();
    const bool moved = pose.position != m_PoseBeforeStep.position || pose.rotation != m_PoseBeforeStep.rotation;
    // A body at rest leaves its transform and change stamp alone. A kinematic body moved through
    // its transform is already there.
    if ((!m_Kinematic && moved) || m_MovedByTarget) {
        transform().SetPositionAndRotation(pose.position, pose.rotation);
        m_SyncedStamp = transform().changeStamp();
        m_InterpolatedStamp = 0;
    }
    m_MovedByTarget = false;
    m_PoseAfterStep = pose;
}

void RigidBody::WriteInterpolated(float alpha, float dt) {
    if (!m_InWorld || m_Kinematic || m_Interpolation == Interpolation::None || !m_Body->isActive()) return;
    if (transform().changeStamp() != m_SyncedStamp) return;  // moved by game code: it wins
    Pose drawn = m_PoseAfterStep;
    if (m_Interpolation == Interpolation::Interpolate) {
        // The drawn pose runs behind the simulation by up to one step: between 2 and 6, alpha 0.25
        // draws 3.
        drawn.position = glm::mix(m_PoseBeforeStep.position, m_PoseAfterStep.position, alpha);
        drawn.rotation = glm::slerp(m_PoseBeforeStep.rotation, m_PoseAfterStep.rotation, alpha);
    } else {
        // Extrapolation guesses forward instead: alpha 0.5 of a 0.02 s step is 0.01 s, which at 10
        // m/s draws the body 0.1 m ahead.
        const float ahead = alpha * dt;
        drawn.position += velocity() * ahead;
        const Vec3 w = angularVelocity();
        const float speed = glm::length(w);
        // Without spin there is no axis, and w / speed would divide by zero.
        if (speed > math::Epsilon) drawn.rotation = glm::normalize(glm::angleAxis(speed * ahead, w / speed) * drawn.rotation);
    }
    if (drawn.position == m_PoseAfterStep.position && drawn.rotation == m_PoseAfterStep.rotation) return;
    transform().SetPositionAndRotation(drawn.position, drawn.rotation);
    // Kept apart from m_SyncedStamp, so that SyncFromTransform does not take the drawn pose for a
    // move and feed it to Bullet.
    m_InterpolatedStamp = transform().changeStamp();
}

void RigidBody::RestoreAfterInterpolation() {
    if (m_InterpolatedStamp == 0) return;
    // If the stamp has changed, game code moved the object since it was drawn; that move stays for
    // SyncFromTransform to pick up.
    if (m_InWorld && transform().changeStamp() == m_InterpolatedStamp) {
        const Pose pose = BodyObjectPose();
        transform().SetPositionAndRotation(pose.position, pose.rotation);
        m_SyncedStamp = transform().changeStamp();
    }
    m_InterpolatedStamp = 0;
}

// ---------------------------------------------------------------- state

void RigidBody::AddToDigest(StateDigest& digest) const {
    digest.Add(velocity());
    digest.Add(angularVelocity());
    // In the world this is the simulated position, so the digest does not depend on where frames
    // fell between steps.
    digest.Add(position());
    digest.Add(rotation());
    digest.Add(IsSleeping());
}

Vec3 RigidBody::velocity() const { return m_InWorld ? ToVec3(m_Body->getLinearVelocity()) : m_Velocity; }

void RigidBody::SetVelocity(const Vec3& velocity) {
    // Out of the world the value waits here for CreateBody; in it, Bullet's own velocity is the
    // one that counts.
    m_Velocity = velocity;
    if (!m_InWorld || m_Kinematic) return;
    m_Body->setLinearVelocity(ToBt(velocity) * m_Body->getLinearFactor());
    // Bullet does not move a sleeping body, whatever its velocity.
    m_Body->activate(true);
}

Vec3 RigidBody::angularVelocity() const { return m_InWorld ? ToVec3(m_Body->getAngularVelocity()) : m_AngularVelocity; }

void RigidBody::SetAngularVelocity(const Vec3& radiansPerSecond) {
    m_AngularVelocity = radiansPerSecond;
    if (!m_InWorld || m_Kinematic) return;
    m_Body->setAngularVelocity(ToBt(radiansPerSecond) * m_Body->getAngularFactor());
    m_Body->activate(true);
}

Vec3 RigidBody::position() const { return m_InWorld ? BodyObjectPose().position : transform().position(); }
Quat RigidBody::rotation() const { return m_InWorld ? BodyObjectPose().rotation : transform().rotation(); }

Vec3 RigidBody::worldCenterOfMass() const {
    return m_InWorld ? ToVec3(m_Body->getCenterOfMassPosition()) : transform().TransformPoint(Vec3(0));
}

Vec3 RigidBody::GetPointVelocity(const Vec3& worldPoint) const {
    if (!m_InWorld) return m_Velocity;
    // Adds the spin's share to the centre's velocity: turning at (0, 2, 0), a point 3 along x from
    // the centre gains (0, 0, -6).
    return ToVec3(m_Body->getVelocityInLocalPoint(ToBt(worldPoint) - m_Body->getCenterOfMassPosition()));
}

void RigidBody::SetPosition(const Vec3& position) {
    if (!m_InWorld) {
        transform().SetPosition(position);
        return;
    }
    Pose pose = BodyObjectPose();
    pose.position = position;
    SetBodyPose(pose, true);
    transform().SetPosition(position);
    // Marks the write as known, or the next sync would teleport the body again.
    m_SyncedStamp = transform().changeStamp();
    // Both ends of the blend move too; otherwise the next frame would draw the body between its
    // old place and the new one.
    m_PoseBeforeStep.position = m_PoseAfterStep.position = position;
}

void RigidBody::SetRotation(const Quat& rotation) {
    if (!m_InWorld) {
        transform().SetRotation(rotation);
        return;
    }
    Pose pose = BodyObjectPose();
    pose.rotation = glm::normalize(rotation);
    // The pose is the object's, so the body turns about the object's origin and its centre of mass
    // swings round with it.
    SetBodyPose(pose, true);
    transform().SetRotation(pose.rotation);
    m_SyncedStamp = transform().changeStamp();
    m_PoseBeforeStep.rotation = m_PoseAfterStep.rotation = pose.rotation;
}

// Takes effect in the next PrepareStep, and a later call before then replaces this one. A
// kinematic body travels there with a velocity; a dynamic one is teleported.
void RigidBody::MovePosition(const Vec3& position) {
    m_MovePosition = position;
    m_HasMovePosition = true;
}

void RigidBody::MoveRotation(const Quat& rotation) {
    m_MoveRotation = glm::normalize(rotation);
    m_HasMoveRotation = true;
}

void RigidBody::AddForce(const Vec3& force, ForceKind mode) {
    if (!m_InWorld || m_Kinematic) return;
    btRigidBody& body = *m_Body;
    // For mass 2 and a step of 0.02 s, a value of 10 adds 0.1 m/s as Force, 0.2 as Acceleration, 5
    // as Impulse and 10 as VelocityChange, before drag.
    switch (mode) {
        case ForceKind::Force: body.applyCentralForce(ToBt(force)); break;
        case ForceKind::Acceleration: m_PendingAcceleration += force; break;
        case ForceKind::Impulse: body.applyCentralImpulse(ToBt(force)); break;
        case ForceKind::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(force) * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

void RigidBody::AddRelativeForce(const Vec3& localForce, ForceKind mode) { AddForce(rotation() * localForce, mode); }

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceKind mode) {
    if (!m_InWorld || m_Kinematic) return;
    btRigidBody& body = *m_Body;
    const btVector3 arm = ToBt(worldPoint) - body.getCenterOfMassPosition();
    // Bullet divides by the mass, so the modes that ignore mass multiply by it first: 3 at mass 2
    // is passed as 6 and comes out as 3 again. The spin it causes still depends on the inertia.
    const float massScale = (mode == ForceKind::Acceleration || mode == ForceKind::VelocityChange) ? m_Mass : 1.0f;
    const btVector3 f = ToBt(force) * massScale;
    if (mode == ForceKind::Force || mode == ForceKind::Acceleration) body.applyForce(f, arm);
    else body.applyImpulse(f, arm);
    body.activate(true);
}

void RigidBody::AddTorque(const Vec3& torque, ForceKind mode) {
    if (!m_InWorld || m_Kinematic) return;
    btRigidBody& body = *m_Body;
    switch (mode) {
        case ForceKind::Force: body.applyTorque(ToBt(torque)); break;
        // Waits for PrepareStep, which knows dt; Bullet's torque call would divide by the inertia.
        case ForceKind::Acceleration: m_PendingAngularAcceleration += torque; break;
        case ForceKind::Impulse: body.applyTorqueImpulse(ToBt(torque)); break;
        case ForceKind::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque) * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

void RigidBody::AddRelativeTorque(const Vec3& localTorque, ForceKind mode) { AddTorque(rotation() * localTorque, mode); }

// Out of the world or kinematic counts as awake.
bool RigidBody::IsSleeping() const { return m_InWorld && !m_Kinematic && !m_Body->isActive(); }

void RigidBody::WakeUp() {
    if (m_InWorld && !m_Kinematic) m_Body->activate(true);
}

}  // namespace sf

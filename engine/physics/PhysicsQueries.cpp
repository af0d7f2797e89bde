// Ray casts, sphere casts and overlap tests of the physics world.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletLookup.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace sf {
using bullet::ColliderOf;
using bullet::ToBt;
using bullet::ToVec3;

namespace {

// Objects pass when some collider in them is on the mask; single colliders are checked
// again when they are hit (a body's compound mixes layers).
bool ActorPasses(const btBroadphaseProxy* proxy, LayerMask mask, bool hitTriggers, bool ownRaysAsked = false) {
    // Bullet hands over only its broadphase proxy; the way back to the actor is through the
    // collision object's user pointer.
    auto* actor = static_cast<const PhysicsActor*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    // Sweeps and overlap tests leave ownRaysAsked false, so they still meet these colliders
    // through Bullet. Only ray casts skip them here, or they would be asked twice.
    if (!actor || (actor->ownRays && ownRaysAsked)) return false;
    // A body's compound has no single collider and holds only solid ones, so it needs no trigger
    // test.
    if (!hitTriggers && actor->collider && actor->collider->isTrigger()) return false;
    // A compound with colliders on layers 1 and 3 has the bits 1010 and passes the mask 1000, even
    // though the ray may then strike the one on layer 1.
    return (actor->layers & mask) != 0;
}

}  // namespace

// Works in two ways: with a `hits` list it gathers every accepted hit, without one it keeps only
// the nearest in `best`.
struct PhysicsWorld::RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const Vec3& o, const Vec3& d, float len, LayerMask m, bool t, std::vector<RayHit>* all)
        : origin(o), direction(d), length(len), mask(m), hitTriggers(t), hits(all) {}

    // Colliders that cast their own rays have been asked already.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ActorPasses(proxy, mask, hitTriggers, true); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a mesh this is the triangle index; ColliderOf gets -1 when Bullet gives no shape
        // information.
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = ColliderOf(r.m_collisionObject, part);
        // Returning the fraction unchanged leaves the ray at its present length, so a rejected
        // collider does not hide what lies behind it.
        if (!collider || !layers::Contains(mask, collider->layer())) return m_closestHitFraction;
        Vec3 normal = ToVec3(r.m_hitNormalLocal);
        // A normal in the object's own frame only needs turning, so the basis is applied without
        // the translation.
        if (!normalInWorldSpace) normal = ToVec3(r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        // The fraction is of the tested segment, so `length` must match the ray given to rayTest:
        // 0.25 of a 200 long ray is 50.
        const float distance = r.m_hitFraction * length;
        RayHit hit = MakeHit(*collider, origin + direction * distance, normal, distance);
        if (hits) {
            hits->push_back(hit);
            return m_closestHitFraction;  // keep going: every hit is wanted
        }
        best = hit;
        m_collisionObject = r.m_collisionObject;
        // Shortens the ray to this hit, so Bullet can pass over anything farther away.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    Vec3 origin, direction;
    float length;
    LayerMask mask;
    bool hitTriggers;
    std::vector<RayHit>* hits;
    std::optional<RayHit> best;
};

// Keeps the nearest hit of a moving shape, shortening the sweep with each accepted one.
struct PhysicsWorld::SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(float len, LayerMask m, bool t) : length(len), mask(m), hitTriggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ActorPasses(proxy, mask, hitTriggers); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Touching at the very start is an overlap, not a hit along the way.
        if (r.m_hitFraction <= 1e-6f) return m_closestHitFraction;
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = ColliderOf(r.m_hitCollisionObject, part);
        if (!collider || !layers::Contains(mask, collider->layer())) return m_closestHitFraction;
        Vec3 normal = ToVec3(r.m_hitNormalLocal);
        if (!normalInWorldSpace) normal = ToVec3(r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        // The point is used as it comes, since Bullet's sweep gives it in world space in spite of
        // the member's name. Only the normal may need turning.
        best = MakeHit(*collider, ToVec3(r.m_hitPointLocal), normal, r.m_hitFraction * length);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    float length;
    LayerMask mask;
    bool hitTriggers;
    std::optional<RayHit> best;
};

// Gathers each collider touching the query object once, however many contact points it gives.
struct PhysicsWorld::OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* q, LayerMask m, bool t, std::vector<Collider*>& out)
        : query(q), mask(m), hitTriggers(t), found(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ActorPasses(proxy, mask, hitTriggers); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* side0, int, int,
                             const btCollisionObjectWrapper* side1, int, int) override {
        // A positive distance is a gap: Bullet also reports points that are merely close.
        if (cp.getDistance() > 0) return 0;
        // Bullet may put the query object on either side of the pair.
        const btCollisionObjectWrapper* other = side0->getCollisionObject() == query ? side1 : side0;
        Collider* collider = ColliderOf(other);
        if (!collider || !layers::Contains(mask, collider->layer())) return 0;
        if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
        return 0;
    }

    const btCollisionObject* query;
    LayerMask mask;
    bool hitTriggers;
    std::vector<Collider*>& found;
};

// Called from inside Bullet's queries: reads what is bound, never syncs.
RayHit PhysicsWorld::MakeHit(Collider& collider, const Vec3& point, const Vec3& normal, float distance) {
    RayHit hit;
    hit.point = point;
    // Incoming normals need not be unit length; those of RaycastHeightField are not.
    hit.normal = math::Normalized(normal);
    hit.distance = distance;
    hit.collider = &collider;
    hit.object = &collider.object();
    hit.body = collider.m_Body;
    return hit;
}

bool PhysicsWorld::QueryTriggersHit(QueryTriggers triggers) const {
    return triggers == QueryTriggers::UseGlobal ? queriesHitTriggers : triggers == QueryTriggers::Collide;
}

// Bullet reports where along the segment a hit is as a fraction of its length; an endless ray
// ends just past the farthest thing in the world, so that fraction stays precise.
float PhysicsWorld::RayLength(const Vec3& origin, float maxDistance) const {
    btVector3 lo, hi;
    m_Broadphase->getBroadphaseAabb(lo, hi);
    float farthest = 0;
    // The bits of `corner` choose low or high on each axis, so 5 (binary 101) takes high x, low y
    // and high z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(), (corner & 4) ? hi.z() : lo.z());
        farthest = std::max(farthest, glm::length(p - origin));
    }
    // Without finite bounds an endless ray still needs an end, as an infinite end point would make
    // Bullet's fractions useless.
    if (!std::isfinite(farthest)) return std::isfinite(maxDistance) ? maxDistance : 1e6f;
    // With the farthest corner 300 away an endless ray is cut to 301, while a limit of 50 stays
    // 50. The extra unit keeps that corner inside the ray.
    return std::min(maxDistance, farthest + 1.0f);
}

// Asks the colliders that answer rays themselves. With `all` set every hit is appended and
// `nearest` is left alone; otherwise `nearest` ends up with the closest one.
void PhysicsWorld::CastOwnRays(const Vec3& from, const Vec3& to, LayerMask mask, bool hitTriggers,
                               std::vector<RayHit>* all, std::optional<RayHit>& nearest) const {
    const float length = glm::length(to - from);
    for (Collider* c : m_OwnRayColliders) {
        if ((!hitTriggers && c->isTrigger()) || !layers::Contains(mask, c->layer())) continue;
        float fraction = 1;
        Vec3 normal;
        if (!c->RaycastSegment(from, to, fraction, normal)) continue;
        const float distance = fraction * length;
        // On equal distances the collider found first stays.
        if (!all && nearest && nearest->distance <= distance) continue;
        RayHit hit = MakeHit(*c, from + (to - from) * fraction, normal, distance);
        if (all) all->push_back(hit);
        else nearest = hit;
    }
}

std::optional<RayHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
    const Vec3 dir = math::Normalized(direction);
    // Written as a negated comparison so that a NaN distance is turned away as well.
    if (dir == Vec3(0) || !(maxDistance > 0)) return std::nullopt;
    // Must come before RayLength and the casts, which read the world as it is bound and do not
    // sync.
    SyncForQuery();
    const bool hitTriggers = QueryTriggersHit(triggers);
    float length = RayLength(origin, maxDistance);
    std::optional<RayHit> terrain;
    CastOwnRays(origin, origin + dir * length, mask, hitTriggers, nullptr, terrain);
    // Anything else only counts when it is nearer than the terrain.
    if (terrain) length = terrain->distance;
    RayCollector collector(origin, dir, length, mask, hitTriggers, nullptr);
    m_Dynamics->rayTest(ToBt(origin), ToBt(origin + dir * length), collector);
    // A terrain hit at 120 on a 500 long ray cuts Bullet's ray to 120, so whatever the collector
    // found is no farther and wins without comparing distances.
    return collector.best ? collector.best : terrain;
}

std::size_t PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RayHit>& hits,
                                     float maxDistance, LayerMask mask, QueryTriggers triggers) {
    hits.clear();
    const Vec3 dir = math::Normalized(direction);
    if (dir == Vec3(0) || !(maxDistance > 0)) return 0;
    SyncForQuery();
    const bool hitTriggers = QueryTriggersHit(triggers);
    const float length = RayLength(origin, maxDistance);
    std::optional<RayHit> unused;
    // Own rays and Bullet's ray append to the same list, both over the full length, so their
    // distances can be sorted together below.
    CastOwnRays(origin, origin + dir * length, mask, hitTriggers, &hits, unused);
    RayCollector collector(origin, dir, length, mask, hitTriggers, &hits);
    m_Dynamics->rayTest(ToBt(origin), ToBt(origin + dir * length), collector);
    // A mesh reports every triangle the ray crosses: keep each collider's nearest.
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    // Compacts in place. As the list is sorted, a collider's first entry is its nearest: A at 5, B
    // at 7 and A at 9 become A at 5 and B at 7. `kept` never passes `i`, so no unread entry is
    // overwritten.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        bool seen = false;
        for (std::size_t k = 0; k < kept && !seen; ++k) seen = hits[k].collider == hits[i].collider;
        if (!seen) hits[kept++] = hits[i];
    }
    hits.resize(kept);
    return kept;
}

std::optional<RayHit> PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                               float maxDistance, LayerMask mask, QueryTriggers triggers) {
    const Vec3 dir = math::Normalized(direction);
    if (dir == Vec3(0) || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    SyncForQuery();
    // The radius lets an endless sweep run past the world's bounds by the sphere's own size. With
    // a farthest corner at 300 and radius 5 it is 306 long; a limit of 100 gives 105 here and is
    // cut back to 100 below.
    const float length = RayLength(origin, maxDistance) + radius;
    btSphereShape sphere(radius);
    SweepCollector collector(std::min(length, maxDistance), mask, QueryTriggersHit(triggers));
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    // The end point uses the collector's own length, since the collector multiplies hit fractions
    // by it to get distances.
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * collector.length));
    m_Dynamics->convexSweepTest(&sphere, from, to, collector);
    return collector.best;
}

std::size_t PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& colliders,
                                        LayerMask mask, QueryTriggers triggers) {
    colliders.clear();
    // The list is already empty here, so a rejected radius leaves no results of an earlier query
    // behind.
    if (!(radius > 0)) return 0;
    SyncForQuery();
    // The sphere and its object are members reused by each overlap test, so radius and position
    // are both set again before contactTest reads them.
    m_QuerySphere->setUnscaledRadius(radius);
    m_QueryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector collector(m_QueryObject.get(), mask, QueryTriggersHit(triggers), colliders);
    m_Dynamics->contactTest(m_QueryObject.get(), collector);
    return colliders.size();
}

}  // namespace sf

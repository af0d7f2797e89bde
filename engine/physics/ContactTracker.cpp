#include "engine/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletLookup.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace sf {
using bullet::ColliderOf;
using bullet::ToVec3;

namespace {

bool PairLess(std::uint64_t a0, std::uint64_t b0, std::uint64_t a1, std::uint64_t b1) {
    return a0 != a1 ? a0 < a1 : b0 < b1;
}

}  // namespace

// One moving actor against everything near it.
struct ContactCollector : btCollisionWorld::ContactResultCallback {
    ContactCollector(ContactTracker& t, PhysicsWorld& p, const PhysicsActor& s) : tracker(t), physics(p), self(s) {
        m_closestDistanceThreshold = PhysicsWorld::ContactOffset;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object == self.object) return false;
        auto* other = static_cast<const PhysicsActor*>(object->getUserPointer());
        if (!other) return false;
        // Two moving actors are tested once, by whichever comes first.
        if (other->queryIndex >= 0 && other->queryIndex < self.queryIndex) return false;
        return physics.ContactAllowed(self, *other);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* side0, int, int,
                             const btCollisionObjectWrapper* side1, int, int) override {
        if (cp.getDistance() > PhysicsWorld::ContactOffset) return 0;
        Collider* a = ColliderOf(side0);
        Collider* b = ColliderOf(side1);
        if (!a || !b || a == b) return 0;
        if (!physics.LayersCollide(a->layer(), b->layer())) return 0;
        tracker.Record(self, *a, *b, ToVec3(cp.getPositionWorldOnA()), ToVec3(cp.getPositionWorldOnB()),
                       ToVec3(cp.m_normalWorldOnB), cp.getDistance());
        return 0;
    }

    ContactTracker& tracker;
    PhysicsWorld& physics;
    const PhysicsActor& self;
};

ContactTracker::ContactTracker(PhysicsWorld& physics) : m_Physics(physics) {
    // A crowded battle's step: scores of fighters, rounds and missiles touching at once. Sized
    // now so that the busiest step so far is not what grows them in the middle of a fight.
    constexpr std::size_t kPoints = 1024, kPairs = 256, kNesting = 4;
    m_Raw.reserve(kPoints);
    m_Pairs.reserve(kPairs);
    m_NextPairs.reserve(kPairs);
    m_Events.reserve(kPairs * 2);
    for (std::size_t i = 0; i < kNesting; ++i) PushScratch();
    m_Depth = 0;
}

// A body moved by its transform that runs into a dynamic one pushes it clear within the
// step, so the test after the step finds the two apart: an AI fighter ramming the player's
// aircraft would go unheard. The step's own contact points, taken before the push, still
// hold the touch. Only such pairs are read from them: between other bodies the test after
// the step is exact, and points kept against a height field can be stale.
void ContactTracker::RecordPushes(btCollisionWorld& world) {
    btDispatcher* dispatcher = world.getDispatcher();
    for (int m = 0; m < dispatcher->getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        if (manifold->getNumContacts() == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        const auto* a0 = static_cast<const PhysicsActor*>(o0->getUserPointer());
        const auto* a1 = static_cast<const PhysicsActor*>(o1->getUserPointer());
        if (!a0 || !a1 || a0->collider || a1->collider || !a0->body || !a1->body) continue;
        if (a0->body->m_Kinematic == a1->body->m_Kinematic) continue;
        if (!m_Physics.ContactAllowed(*a0, *a1)) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& cp = manifold->getContactPoint(p);
            if (cp.getDistance() > PhysicsWorld::ContactOffset) continue;
            Collider* a = bullet::ColliderOf(o0, cp.m_index0);
            Collider* b = bullet::ColliderOf(o1, cp.m_index1);
            if (!a || !b || a == b || !m_Physics.LayersCollide(a->layer(), b->layer())) continue;
            Record(*a0, *a, *b, ToVec3(cp.getPositionWorldOnA()), ToVec3(cp.getPositionWorldOnB()),
                   ToVec3(cp.m_normalWorldOnB), cp.getDistance());
        }
    }
}

void ContactTracker::Record(const PhysicsActor&, Collider& a, Collider& b, const Vec3& onA, const Vec3& onB,
                            const Vec3& normalOnB, float distance) {
    const std::uint64_t ka = a.id().Key(), kb = b.id().Key();
    RawContact raw;
    raw.order = static_cast<std::uint32_t>(m_Raw.size());
    raw.distance = distance;
    if (ka < kb) {
        raw.keyA = ka, raw.keyB = kb, raw.a = &a, raw.b = &b;
        raw.onA = onA, raw.onB = onB, raw.normalOnB = normalOnB;
    } else {
        raw.keyA = kb, raw.keyB = ka, raw.a = &b, raw.b = &a;
        raw.onA = onB, raw.onB = onA, raw.normalOnB = -normalOnB;
    }
    m_Raw.push_back(raw);
}

void ContactTracker::BuildPairs() {
    std::sort(m_Raw.begin(), m_Raw.end(), [](const RawContact& x, const RawContact& y) {
        if (x.keyA != y.keyA || x.keyB != y.keyB) return PairLess(x.keyA, x.keyB, y.keyA, y.keyB);
        return x.order < y.order;
    });
    m_NextPairs.clear();
    for (std::size_t i = 0; i < m_Raw.size();) {
        std::size_t end = i + 1;
        while (end < m_Raw.size() && m_Raw[end].keyA == m_Raw[i].keyA && m_Raw[end].keyB == m_Raw[i].keyB) ++end;
        Pair pair;
        pair.keyA = m_Raw[i].keyA;
        pair.keyB = m_Raw[i].keyB;
        pair.a = m_Raw[i].a;
        pair.b = m_Raw[i].b;
        pair.trigger = m_Raw[i].a->m_IsTrigger || m_Raw[i].b->m_IsTrigger;
        pair.first = static_cast<std::uint32_t>(i);
        pair.count = std::min(static_cast<std::uint32_t>(end - i), MaxPointsPerPair);
        m_NextPairs.push_back(pair);
        i = end;
    }
}

void ContactTracker::Update(btCollisionWorld& world, std::span<PhysicsActor* const> actors) {
    m_Raw.clear();
    for (std::size_t i = 0; i < actors.size(); ++i) actors[i]->queryIndex = static_cast<int>(i);
    for (PhysicsActor* actor : actors) {
        ContactCollector collector(*this, m_Physics, *actor);
        world.contactTest(actor->object, collector);
    }
    for (PhysicsActor* actor : actors) actor->queryIndex = -1;
    RecordPushes(world);
    BuildPairs();

    // What began, stayed and ended: a merge of last step's pairs with this step's.
    m_Events.clear();
    std::size_t i = 0, j = 0;
    while (i < m_Pairs.size() || j < m_NextPairs.size()) {
        const bool takeOld = j == m_NextPairs.size() ||
            (i < m_Pairs.size() && PairLess(m_Pairs[i].keyA, m_Pairs[i].keyB, m_NextPairs[j].keyA, m_NextPairs[j].keyB));
        const bool same = !takeOld && i < m_Pairs.size() && m_Pairs[i].keyA == m_NextPairs[j].keyA &&
                          m_Pairs[i].keyB == m_NextPairs[j].keyB;
        if (takeOld) {
            if (m_Pairs[i].announced) m_Events.push_back({Phase::End, m_Pairs[i]});
            ++i;
        } else if (same) {
            // Trigger-ness only changes through SetTrigger, which ends the pair first.
            m_NextPairs[j].announced = m_Pairs[i].announced;
            m_Events.push_back({m_NextPairs[j].announced ? Phase::Stay : Phase::Begin, m_NextPairs[j]});
            ++i, ++j;
        } else {
            m_Events.push_back({Phase::Begin, m_NextPairs[j]});
            ++j;
        }
    }
    m_Pairs.swap(m_NextPairs);

    // Handlers may destroy, disable or move anything: each report looks its sides up again,
    // and a collider that leaves meanwhile hears its ends at once (EndPairsWhere).
    m_InUpdate = true;
    for (m_Delivering = 0; m_Delivering < m_Events.size(); ++m_Delivering) {
        Event& e = m_Events[m_Delivering];
        if (e.done) continue;
        e.done = true;
        if (e.phase == Phase::Begin) {
            Pair* live = FindPair(e.pair.keyA, e.pair.keyB);
            if (!live) continue;  // ended before its begin came out
            live->announced = true;
        }
        const Pair pair = e.pair;
        Deliver(e.phase, pair, true);
    }
    m_InUpdate = false;
    m_Events.clear();
    m_Delivering = 0;
}

ContactTracker::Pair* ContactTracker::FindPair(std::uint64_t keyA, std::uint64_t keyB) {
    auto it = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), std::pair{keyA, keyB},
                               [](const Pair& p, const std::pair<std::uint64_t, std::uint64_t>& k) {
                                   return PairLess(p.keyA, p.keyB, k.first, k.second);
                               });
    return it != m_Pairs.end() && it->keyA == keyA && it->keyB == keyB ? &*it : nullptr;
}

void ContactTracker::EndPairsWhere(const std::function<bool(const Collider&)>& leaving) {
    auto involved = [&](const Pair& p) {
        const Collider* a = p.a.get();
        const Collider* b = p.b.get();
        return (a && leaving(*a)) || (b && leaving(*b));
    };
    Scratch& scratch = PushScratch();
    scratch.ending.clear();
    for (const Pair& p : m_Pairs) {
        if (p.announced && involved(p)) scratch.ending.push_back(p);
    }
    std::erase_if(m_Pairs, involved);
    // Reports of this step not out yet: their ends go now, the rest would name a leaver.
    if (m_InUpdate) {
        for (std::size_t k = m_Delivering + 1; k < m_Events.size(); ++k) {
            Event& e = m_Events[k];
            if (e.done || !involved(e.pair)) continue;
            e.done = true;
            if (e.phase == Phase::End) scratch.ending.push_back(e.pair);
        }
    }
    for (std::size_t k = 0; k < scratch.ending.size(); ++k) {
        const Pair pair = scratch.ending[k];
        DeliverEnd(pair);
    }
    PopScratch();
}

ContactTracker::Scratch& ContactTracker::PushScratch() {
    if (m_Depth == m_Scratch.size()) {
        // Room for the components of a fighter's object and its body's (a dozen or two): a
        // contact with something bigger than any before would otherwise grow them mid-battle.
        constexpr std::size_t kTargets = 48, kPoints = 16;
        auto scratch = std::make_unique<Scratch>();
        scratch->targetsA.reserve(kTargets);
        scratch->targetsB.reserve(kTargets);
        scratch->points.reserve(kPoints);
        scratch->ending.reserve(kPoints);
        m_Scratch.push_back(std::move(scratch));
    }
    return *m_Scratch[m_Depth++];
}

void ContactTracker::DeliverEnd(const Pair& pair) {
    Progress& p = m_Progress;
    if (!(p.active && !p.stopped && p.phase != Phase::End && p.keyA == pair.keyA && p.keyB == pair.keyB)) {
        Deliver(Phase::End, pair, false);
        return;
    }
    // The pair ends in the middle of its own begin or stay: whoever heard of it hears the
    // end, and the interrupted report goes no further.
    p.stopped = true;
    const bool begin = p.phase == Phase::Begin;
    const std::size_t heardA = !begin || p.onSideB ? p.scratch->targetsA.size() : p.reached;
    const std::size_t heardB = !begin ? p.scratch->targetsB.size() : (p.onSideB ? p.reached : 0);
    Scratch& mine = PushScratch();
    mine.targetsA.assign(p.scratch->targetsA.begin(), p.scratch->targetsA.begin() + static_cast<std::ptrdiff_t>(heardA));
    mine.targetsB.assign(p.scratch->targetsB.begin(), p.scratch->targetsB.begin() + static_cast<std::ptrdiff_t>(heardB));
    DeliverSide(Phase::End, pair, true, mine.targetsA, mine, false);
    DeliverSide(Phase::End, pair, false, mine.targetsB, mine, false);
    PopScratch();
}

void ContactTracker::CollectTargets(const Collider& self, std::vector<Ref<Component>>& out) const {
    // Every component on the collider's object, and on its body's object when that is a parent.
    out.clear();
    for (const auto& c : self.object().components()) out.emplace_back(c.get());
    if (const RigidBody* body = self.m_Body; body && &body->object() != &self.object()) {
        for (const auto& c : body->object().components()) out.emplace_back(c.get());
    }
}

void ContactTracker::Deliver(Phase phase, const Pair& pair, bool tracked) {
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    if (!a || !b) return;
    Scratch& scratch = PushScratch();
    CollectTargets(*a, scratch.targetsA);
    CollectTargets(*b, scratch.targetsB);
    const Progress saved = m_Progress;
    if (tracked) m_Progress = Progress{true, false, phase, pair.keyA, pair.keyB, false, 0, &scratch};
    DeliverSide(phase, pair, true, scratch.targetsA, scratch, tracked);
    if (tracked) {
        m_Progress.onSideB = true;
        m_Progress.reached = 0;
    }
    DeliverSide(phase, pair, false, scratch.targetsB, scratch, tracked);
    if (tracked) m_Progress = saved;
    PopScratch();
}

void ContactTracker::DeliverSide(Phase phase, const Pair& pair, bool sideA, std::span<const Ref<Component>> targets,
                                 Scratch& scratch, bool tracked) {
    const Ref<Collider>& selfRef = sideA ? pair.a : pair.b;
    const Ref<Collider>& otherRef = sideA ? pair.b : pair.a;

    // Contact points as this side sees them: on the other's surface, pointing away from it.
    scratch.points.clear();
    if (!pair.trigger && phase != Phase::End) {
        for (std::uint32_t k = 0; k < pair.count; ++k) {
            const RawContact& raw = m_Raw[pair.first + k];
            Contact point;
            point.point = sideA ? raw.onB : raw.onA;
            point.normal = sideA ? raw.normalOnB : -raw.normalOnB;
            point.separation = raw.distance;
            scratch.points.push_back(point);
        }
    }

    for (std::size_t k = 0; k < targets.size(); ++k) {
        if (tracked && m_Progress.stopped) return;
        Component* target = targets[k].get();
        if (!target || !target->enabled() || target->isDestroyed()) continue;
        Collider* self = selfRef.get();
        Collider* other = otherRef.get();
        if (!self || !other) return;
        if (tracked) m_Progress.reached = k + 1;
        if (pair.trigger) {
            switch (phase) {
                case Phase::Begin: ComponentEvents::TriggerBegin(*target, *other); break;
                case Phase::Stay: ComponentEvents::TriggerStay(*target, *other); break;
                case Phase::End: ComponentEvents::TriggerEnd(*target, *other); break;
            }
            continue;
        }
        Collision collision;
        collision.collider = other;
        collision.object = &other->object();
        collision.body = other->m_Body;
        collision.thisCollider = self;
        const RigidBody* mine = self->m_Body;
        const RigidBody* theirs = other->m_Body;
        if (phase == Phase::Begin) {
            collision.relativeVelocity = (mine ? mine->m_VelocityBeforeStep : Vec3(0)) -
                                         (theirs ? theirs->m_VelocityBeforeStep : Vec3(0));
        } else {
            collision.relativeVelocity = (mine ? mine->velocity() : Vec3(0)) - (theirs ? theirs->velocity() : Vec3(0));
        }
        collision.contacts = scratch.points;
        switch (phase) {
            case Phase::Begin: ComponentEvents::CollisionBegin(*target, collision); break;
            case Phase::Stay: ComponentEvents::CollisionStay(*target, collision); break;
            case Phase::End: ComponentEvents::CollisionEnd(*target, collision); break;
        }
    }
}

}  // namespace sf

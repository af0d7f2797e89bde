// Which collider pairs touch, step by step, and the begin / stay / end reports to the
// components on both sides. Each step the moving actors are tested against the world
// afresh (Bullet's persistent manifolds keep stale points against height fields), so a
// pair ends in the step it stops touching.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

class btCollisionWorld;

namespace sf {

class Collider;
class Component;
class PhysicsWorld;
class RigidBody;
struct PhysicsActor;

class ContactTracker {
public:
    static constexpr std::uint32_t MaxPointsPerPair = 4;

    explicit ContactTracker(PhysicsWorld& physics);

    // After a step: finds what touches now and reports what began, stayed and ended.
    void Update(btCollisionWorld& world, std::span<PhysicsActor* const> actors);
    // Ends, at once, every pair one of whose colliders matches: the collider or its body is
    // leaving, so the handlers hear the end while both sides are still there.
    void EndPairsWhere(const std::function<bool(const Collider&)>& leaving);
    std::size_t pairCount() const { return m_Pairs.size(); }

private:
    enum class Phase { Begin, Stay, End };
    void RecordPushes(btCollisionWorld& world);

    struct RawContact {
        std::uint64_t keyA, keyB;  // collider ids, keyA < keyB
        std::uint32_t order;
        Vec3 onA, onB;             // points on each collider's surface
        Vec3 normalOnB;            // from B toward A
        float distance;
        Collider* a;
        Collider* b;
    };
    struct Pair {
        std::uint64_t keyA, keyB;
        Ref<Collider> a, b;
        bool trigger = false;
        bool announced = false;  // its begin has been delivered
        std::uint32_t first = 0, count = 0;  // contact points in m_Raw for this step
    };
    struct Event {
        Phase phase;
        Pair pair;
        bool done = false;
    };
    struct Scratch {
        std::vector<Ref<Component>> targetsA, targetsB;  // who hears each side's report
        std::vector<Contact> points;
        std::vector<Pair> ending;
    };
    // The begin or stay being delivered from Update, and how far it got: if its pair ends
    // meanwhile, the end goes only to those who heard of the pair, and the rest hear nothing.
    struct Progress {
        bool active = false;
        bool stopped = false;
        Phase phase = Phase::Begin;
        std::uint64_t keyA = 0, keyB = 0;
        bool onSideB = false;
        std::size_t reached = 0;  // targets of the current side called so far
        Scratch* scratch = nullptr;
    };
    friend struct ContactCollector;

    void Record(const PhysicsActor& self, Collider& a, Collider& b, const Vec3& onA, const Vec3& onB,
                const Vec3& normalOnB, float distance);
    void BuildPairs();
    void Deliver(Phase phase, const Pair& pair, bool tracked);
    void CollectTargets(const Collider& self, std::vector<Ref<Component>>& out) const;
    void DeliverSide(Phase phase, const Pair& pair, bool sideA, std::span<const Ref<Component>> targets,
                     Scratch& scratch, bool tracked);
    void DeliverEnd(const Pair& pair);
    Pair* FindPair(std::uint64_t keyA, std::uint64_t keyB);
    Scratch& PushScratch();
    void PopScratch() { --m_Depth; }

    PhysicsWorld& m_Physics;
    std::vector<RawContact> m_Raw;
    std::vector<Pair> m_Pairs, m_NextPairs;  // sorted by keys
    std::vector<Event> m_Events;             // this step's reports, delivered in order
    std::size_t m_Delivering = 0;            // events before this one are out
    bool m_InUpdate = false;
    std::vector<std::unique_ptr<Scratch>> m_Scratch;  // one per nesting level of deliveries
    std::size_t m_Depth = 0;
    Progress m_Progress;
};

}  // namespace sf

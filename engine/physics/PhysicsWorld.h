// The world's rigid-body simulation (Bullet): one step per physics step of the world,
// the 32-layer collision matrix, contact and trigger reports, and ray, sphere and overlap
// queries. Made on first use by World::System<PhysicsWorld>(); game code usually goes
// through the Physics shorthands.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/RayHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btSphereShape;
class btCollisionObject;
class btCollisionShape;

namespace sf {

class World;
class Collider;
class RigidBody;
class ContactTracker;
struct ContactCollector;

class PhysicsWorld : public WorldSystem {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Surfaces closer than this count as touching.
    static constexpr float ContactOffset = 0.01f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Before the other systems: drawn poses are in place when they draw.
    int Order() const override { return -50; }
    void OnFrameBegin(World& world) override;
    void OnFixedStep(World& world, float dt) override;
    void OnFrameEnd(World& world) override;

    Vec3 gravity() const { return m_Gravity; }
    void SetGravity(const Vec3& gravity);

    // The collision matrix: all layer pairs touch until told otherwise (symmetric).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Whether queries with QueryTriggers::UseGlobal hit trigger colliders.
    bool queriesHitTriggers = true;

    // Nearest hit along the ray within maxDistance, on the layers of the mask.
    std::optional<RayHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                                  LayerMask mask = layers::DefaultRaycast,
                                  QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider the ray passes into (its nearest hit each), nearest first, into `hits`.
    std::size_t RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RayHit>& hits,
                           float maxDistance = Infinity, LayerMask mask = layers::DefaultRaycast,
                           QueryTriggers triggers = QueryTriggers::UseGlobal);
    // A sphere swept along the ray: the first thing it touches. Things it already overlaps
    // at the start are not reported.
    std::optional<RayHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                     float maxDistance = Infinity, LayerMask mask = layers::DefaultRaycast,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider overlapping the sphere, into `colliders`.
    std::size_t OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& colliders,
                              LayerMask mask = layers::All, QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Takes in transforms moved since the last step. Queries do it themselves once a frame
    // and after each step; call it after moving things that a query in the same frame must see.
    void SyncTransforms();

    std::size_t bodyCount() const { return m_Bodies.size(); }
    std::size_t colliderCount() const { return m_Colliders.size(); }
    std::size_t touchingPairCount() const;
    std::uint64_t stepCount() const { return m_StepCount; }

private:
    friend class RigidBody;
    friend class Collider;
    friend class ContactTracker;
    friend struct ContactCollector;
    struct PairFilter;
    struct RayCollector;
    struct SweepCollector;
    struct OverlapCollector;

    static bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b);

    // Registration, called by the components when they enter and leave the simulation.
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Out of the simulation without a word to the handlers (after they were told, or on teardown).
    void UnregisterBody(RigidBody& body);
    void UnregisterCollider(Collider& collider);
    // A body changed kind (kinematic, detecting collisions): Bullet filters pairs again.
    void RefilterBody(RigidBody& body);
    void RequestBind(Collider& collider);

    void Sync();  // structure first, then poses
    void SyncStructure();
    void Bind(Collider& collider);
    void Attach(Collider& collider, RigidBody* body);
    void Detach(Collider& collider);
    RigidBody* FindBodyFor(const Collider& collider) const;
    void SyncColliderPose(Collider& collider);
    void RefreshLayers(PhysicsActor& actor);
    void EndContactsOfBody(RigidBody& body);
    void EndContactsOfCollider(Collider& collider);
    void SyncForQuery();

    bool ContactAllowed(const PhysicsActor& a, const PhysicsActor& b) const;
    bool ResponseAllowed(const PhysicsActor& a, const PhysicsActor& b) const;
    // Whether `other` stands in the way of `self`'s move (for continuous detection).
    bool Blocks(const PhysicsActor& self, const PhysicsActor& other) const { return ResponseAllowed(self, other); }
    LayerMask CollidesWith(LayerMask layers) const;
    bool LayersCollide(int a, int b) const { return (m_LayerCollides[static_cast<unsigned>(a) & 31u] & layers::Bit(b)) != 0; }
    bool QueryTriggersHit(QueryTriggers triggers) const;
    static RayHit MakeHit(Collider& collider, const Vec3& point, const Vec3& normal, float distance);
    float RayLength(const Vec3& origin, float maxDistance) const;
    void CastOwnRays(const Vec3& from, const Vec3& to, LayerMask mask, bool hitTriggers, std::vector<RayHit>* all,
                     std::optional<RayHit>& nearest) const;
    btDiscreteDynamicsWorld& dynamics() { return *m_Dynamics; }

    World& m_World;
    std::unique_ptr<btDefaultCollisionConfiguration> m_Config;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_Dynamics;
    std::unique_ptr<PairFilter> m_Filter;
    std::unique_ptr<ContactTracker> m_Contacts;
    std::unique_ptr<btSphereShape> m_QuerySphere;
    std::unique_ptr<btCollisionObject> m_QueryObject;

    Vec3 m_Gravity{0.0f, -9.81f, 0.0f};
    std::array<LayerMask, layers::Count> m_LayerCollides;
    std::vector<RigidBody*> m_Bodies;
    std::vector<Collider*> m_Colliders;
    std::vector<PhysicsActor*> m_StepActors;  // tested for contacts this step
    std::vector<Collider*> m_OwnRayColliders; // in the world and casting their own rays (terrains)
    bool m_BindPending = false;
    // Some body's compound wants rebuilding: spares every query a walk over all bodies.
    bool m_CompoundsPending = false;
    std::uint64_t m_StepCount = 0;
    std::uint64_t m_QuerySyncFrame = ~0ull;  // frame and step of the last sync for queries
    std::uint64_t m_QuerySyncStep = ~0ull;
    float m_LastStepTime = 0;   // game time of the last step, for drawn poses
    float m_StepLength = 0.02f;
};

}  // namespace sf

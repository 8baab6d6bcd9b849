// The physics world's private state and helpers, shared by its sources; included only by them.
#pragma once

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderTree.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactPoint.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class WheelCollider;

struct PhysicsWorld::Impl {
    static constexpr int cBodyOwner = 1;
    static constexpr int cColliderOwner = 2;

    /// Bullet's world that drops the contact points of layers that may not touch (PhysicsWorld.cpp).
    class LayeredWorld;

    /// Who is on one side of a broadphase pair.
    struct Side {
        Rigidbody* body = nullptr;
        bool trigger = false;
        bool dynamic = false;
        uint32_t layers = 0;
    };

    /// Decides which broadphase pairs go on to the narrow phase.
    struct Filter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                     static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    struct Touch {
        uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
    };

    enum class EventKind {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionStay,
        CollisionExit
    };

    /// One message pair (a hears about b, then b about a); points are stored as seen from a.
    struct Event {
        EventKind kind;
        uint64_t key;
        Collider* a;
        Collider* b;
        bool alive;
        int firstPoint;
        int pointCount;
        Vector3 impulse;
        Vector3 relativeVelocity;
    };

    struct PointRecord {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
        ContactPoint point;
        Vector3 impulse;
    };

    /// Asks each candidate collider for an exact hit along a ray (PhysicsQueries.cpp).
    struct RayWalker;

    // The world and its step, in PhysicsWorld.cpp.

    Impl();
    void CreateWorld();
    Side Describe(const btCollisionObject* o) const;
    uint32_t MaskOf(uint32_t layers) const;
    bool PairAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const;
    static void FrameFromTransform(const Collider& collider, const Vector3& center, Vector3& position,
                                   Quaternion& rotation);
    void StoreOffset(Collider& c, Rigidbody& body, const Vector3& position, const Quaternion& rotation);
    void PlaceAttachedTriggers(Rigidbody& body);
    void SyncBodies(float dt);
    void SyncColliders();
    void SyncCollider(Collider& c);
    bool MovedOnBody(const Collider& c, const Vector3& position, const Quaternion& rotation) const;
    void StopTunnelling(PhysicsWorld& owner);
    void WriteBack();

    // Membership, in PhysicsBodies.cpp.

    void Flush();
    void AddToBullet(Rigidbody& body);
    void RebuildShapeIfNeeded(Collider& c);
    void Detach(Collider& c);
    void Attach(Collider& c);
    void Unwatch(Collider& c);
    void ForgetStalePoints();
    void Reshape(Collider& c);
    void MarkBody(Rigidbody& body);
    void MarkWheel(WheelCollider& wheel);
    void MarkReshape(Collider& c);
    void MarkCollider(Collider& c);

    // Contacts and their messages, in PhysicsContacts.cpp.

    void Forget(const Collider& c);
    Collider* ColliderOf(const btCollisionObject* o, int index) const;
    static bool MixedLayers(const btCollisionObject* o);
    void DropLayerMismatches();
    void Gather();
    template <class Call> static void Deliver(GameObject& object, const Call& call);
    template <class Call> static void ForReceivers(Collider& self, const Call& call);
    void FillCollision(Collision& out, const Event& e, bool fromA);
    void SendSide(size_t index, bool fromA);

    // Queries, in PhysicsQueries.cpp.

    static bool Admits(const ColliderTree::Item& item, uint32_t mask, bool hitTriggers,
                       const Rigidbody* ignore);
    static ColliderTree::Item ItemOf(Collider& c);
    static bool InFixedTree(const Collider& c);
    void BoundsChanged(const Collider& c);
    void AddMoving(Collider& c);
    void RemoveMoving(Collider& c);
    void PrepareQueries();
    void Walk(RayWalker& walker, const Vector3& origin, const Vector3& direction, float maxDistance,
              FixedRayMemo* memo = nullptr);
    static void TouchSphere(const ColliderTree::Item& item, const Vector3& center, float radius,
                            uint32_t mask, bool hitTriggers, std::vector<Collider*>& found);

    btDefaultCollisionConfiguration config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    Filter filter;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    Vector3 appliedGravity;
    uint32_t collideMasks[32];

    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<WheelCollider*> wheels;
    std::vector<Collider*> pendingColliders;
    std::vector<Rigidbody*> pendingBodies;
    std::vector<btCollisionShape*> retiredShapes;
    bool dirty = false;
    uint32_t nextSerial = 1;

    std::vector<Touch> touching;
    std::vector<Touch> fresh;
    std::vector<PointRecord> records;
    std::vector<Event> events;
    std::vector<ContactPoint> points;
    Collision scratchCollision;
    ColliderTree fixedTree;
    ColliderTree movingTree;
    /// Every attached collider that moves (on a body, or a fixed one moved from code), in no set order.
    std::vector<Collider*> movingColliders;
    std::vector<ColliderTree::Item> movingItems;
    std::vector<Collider*> pendingReshapes;
    /// Collision objects given a new shape or place by the flush under way.
    std::vector<const btCollisionObject*> reshapedObjects;
    std::vector<WheelCollider*> pendingWheels;
    /// `Transform::WatchedChanges()` when the sync last looked at the fixed colliders.
    uint64_t seenWatchedChanges = ~uint64_t{0};
    /// The moving colliders a sync found changed.
    std::vector<Collider*> changedColliders;
    bool fixedDirty = true;
    bool movingTopologyDirty = true;
    bool boxesStale = true;
    int refitsSinceBuild = 0;
    /// Steps left until the broadphase trees are rebuilt after many fixed colliders arrived at once.
    int optimizeCountdown = 0;
    /// Fixed colliders attached by the flush under way.
    int fixedArrivals = 0;
    bool used = false;
    Stats stats;
};

} // namespace eng

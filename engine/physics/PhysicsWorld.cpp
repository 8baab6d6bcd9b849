/*
 * Runs a Bullet world behind the engine's components. Most changes are just noted by the Mark
 * methods and carried out by Flush, at the start of a step or before a query. Step then copies
 * moved transforms into Bullet, applies wheel forces, simulates, writes poses back and has Gather
 * turn contact points into sorted events, which DispatchContacts later sends as messages. Rays and
 * sphere overlaps do not use Bullet's world: they walk two box trees, one for fixed and one for
 * moving colliders, and then ask the colliders themselves. Version numbers on transforms tell
 * moves by code from the world's own writes.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderTree.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Stored as a collision object's user index to tell what its user pointer is: a Rigidbody for 1, a
// Collider for 2. Describe and ColliderOf choose their cast by it, so an object has to carry a
// matching pair.
constexpr int cBodyOwner = 1;
constexpr int cColliderOwner = 2;
/// A kinematic body moved further than this in one step was teleported, not driven.
constexpr float cKinematicTeleport = 5.0f;
/// Rays longer than this are cut here so that Bullet's traversal stays finite.
constexpr float cLongestRay = 100000.0f;
/// After this many fixed colliders arrive in one flush (a scene load) the broadphase trees are rebuilt...
constexpr int cBulkAddition = 64;
/// ...this many steps later, once the broadphase has moved the still ones into its static tree.
constexpr int cSettleSteps = 4;
/// Refitting keeps a tree correct but loosens it as things move; it is rebuilt after this many steps.
constexpr int cRefitsPerBuild = 50;

/// The rigid body on a component's object or the nearest parent, while it is enabled and active.
Rigidbody* FindBody(const Component& component) {
    // A disabled or inactive body does not end the walk, so a collider below it falls to the next
    // enabled body further up. Null means that the component belongs to no body.
    for (const Transform* t = &component.GetTransform(); t != nullptr; t = t->Parent()) {
        if (auto* body = t->GetGameObject().GetComponent<Rigidbody>();
            body != nullptr && body->IsActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

/// The collider's own frame (its centre, the object's rotation) from the transforms.
void FrameFromTransform(const Collider& collider, const Vector3& center, Vector3& position,
                        Quaternion& rotation) {
    const Transform& t = collider.GetTransform();
    rotation = t.Rotation();
    // The centre is in the object's local units, so it is scaled before it is turned: a centre of
    // (0,1,0) under scale 2 lies 2 units along the object's own up axis.
    position = t.Position() + rotation * Vector3::Scale(center, t.LossyScale());
}

// Puts the smaller serial in the high half, so both orders of a pair give one key: serials 7 and 3
// and serials 3 and 7 both become 3 << 32 | 7.
uint64_t PairKey(uint32_t sa, uint32_t sb) {
    return sa < sb ? (uint64_t(sa) << 32 | sb) : (uint64_t(sb) << 32 | sa);
}

} // namespace

// Bullet's objects, the working lists and the steps that tie them together. Bodies, colliders and
// wheels are held as plain pointers and not owned, so they have to be removed before they die.
// Collision objects made by Attach and shapes waiting in retiredShapes are deleted here.
struct PhysicsWorld::Impl {
    /// Bullet's world with one extra pass between finding contacts and solving them: a body whose
    /// colliders sit on several layers is paired as a whole, so the points of child pairs whose layers
    /// may not touch are dropped there.
    class LayeredWorld : public btDiscreteDynamicsWorld {
    public:
        LayeredWorld(Impl& impl, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                     btConstraintSolver* solver, btCollisionConfiguration* config)
            : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), mImpl(impl) {}
        void performDiscreteCollisionDetection() override {
            btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
            mImpl.DropLayerMismatches();
        }

    private:
        Impl& mImpl;
    };

    /// Who is on one side of a broadphase pair.
    struct Side {
        // Null for a collider that no body carries.
        Rigidbody* body = nullptr;
        bool trigger = false;
        bool dynamic = false;
        // One bit per layer. The side of a body can carry several, one for each layer among its
        // colliders; a collider with its own object gives one.
        uint32_t layers = 0;
    };

    /// Decides which broadphase pairs go on to the narrow phase.
    struct Filter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            // Bullet keeps the collision object in the proxy's client pointer, which is what makes
            // these casts valid.
            return impl->PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                     static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    // Two colliders found in contact by a step. The list of them is kept sorted by key so that
    // Gather can compare two steps in one merge. The trigger flag is stored because an ended
    // contact has no point left to read it from.
    struct Touch {
        uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
    };

    // The order counts: Gather sorts events by this value, so trigger messages go out before
    // collision messages, and within each group enters come before stays and stays before exits.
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
        // Turned off by Forget when one of the colliders leaves or is reset while the message
        // still waits.
        bool alive;
        // Start of this pair's run in `points`; an exit has a run of length 0.
        int firstPoint;
        int pointCount;
        Vector3 impulse;
        Vector3 relativeVelocity;
    };

    // One contact point, turned so that a is the collider with the lower serial. Sorting these by
    // key brings together the points of a pair that Bullet spread over several manifolds.
    struct PointRecord {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
        ContactPoint point;
        Vector3 impulse;
    };

    Impl() {
        // Set before CreateWorld, which hands the filter to the broadphase.
        filter.impl = this;
        for (uint32_t& mask : collideMasks) {
            // Every layer starts out able to touch every other.
            mask = 0xffffffffu;
        }
        CreateWorld();
        Registry::Instance().Shared("Physics.gravity", gravity);
    }

    void CreateWorld() {
        // The world refers to the other three, so it goes first. Collision objects are not carried
        // over, which is why Flush calls this only once the old world holds none.
        world.reset();
        solver.reset();
        broadphase.reset();
        dispatcher.reset();
        dispatcher = std::make_unique<btCollisionDispatcher>(&config);
        broadphase = std::make_unique<btDbvtBroadphase>();
        broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world =
            std::make_unique<LayeredWorld>(*this, dispatcher.get(), broadphase.get(), solver.get(), &config);
        // Bullet then refreshes the boxes of active objects alone, so code that moves a sleeping
        // or static object has to call updateSingleAabb itself.
        world->setForceUpdateAllAabbs(false);
        world->setGravity(ToBt(gravity));
        appliedGravity = gravity;
    }

    Side Describe(const btCollisionObject* o) const {
        Side side;
        // A solid on a body has no collision object of its own and is seen through the body's;
        // triggers and colliders without a body are seen through theirs. A body's own side
        // therefore leaves `trigger` false.
        if (o->getUserIndex() == cBodyOwner) {
            auto* body = static_cast<Rigidbody*>(o->getUserPointer());
            side.body = body;
            side.dynamic = !body->mKinematic;
            side.layers = body->mLayerBits;
        } else {
            auto* c = static_cast<Collider*>(o->getUserPointer());
            side.body = c->mBody;
            side.trigger = c->mIsTrigger;
            side.layers = 1u << c->GetGameObject().Layer();
        }
        return side;
    }

    uint32_t MaskOf(uint32_t layers) const {
        // The union of the masks of the given layers. A body with colliders on layers 0 and 3
        // passes 0b1001 and may pair with whatever either layer may touch; DropLayerMismatches
        // later removes the points this lets through wrongly.
        uint32_t mask = 0;
        for (int i = 0; i < 32; ++i) {
            if (layers & (1u << i)) {
                mask |= collideMasks[i];
            }
        }
        return mask;
    }

    bool PairAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const {
        const Side a = Describe(o0);
        const Side b = Describe(o1);
        // Two colliders without bodies make no pair, so a trigger without a body does not notice
        // fixed colliders.
        if (a.body == nullptr && b.body == nullptr) {
            return false;
        }
        // Null on both sides has been dealt with, so equal pointers mean one shared body: its
        // solids and its own triggers do not meet each other.
        if (a.body == b.body) {
            return false;
        }
        if ((a.body != nullptr && !a.body->mDetectCollisions) ||
            (b.body != nullptr && !b.body->mDetectCollisions)) {
            return false;
        }
        // Solids that are static or kinematic cannot push one another, so their pairs would be
        // wasted work. A trigger on either side keeps the pair, as it is there for the messages.
        if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) {
            return false;
        }
        // One direction is enough because SetLayersCollide keeps the masks symmetric.
        return (MaskOf(a.layers) & b.layers) != 0;
    }

    // Membership -------------------------------------------------------------------------------------

    void Flush() {
        // The order of the work below matters. Colliders leave and join first and reshapes follow,
        // as both can mark bodies; the bodies are then brought up to date once, with their full
        // set of solids. Wheels look up their body after that, and retired shapes are deleted
        // last, when objects and compounds have moved on to the new ones.
        if (!dirty) {
            return;
        }
        dirty = false;
        if (world->getNumCollisionObjects() == 0 && used) {
            // A fresh Bullet world per scene keeps runs of the same scene repeatable.
            CreateWorld();
            touching.clear();
            // Turned on again by the first object added, so an empty world is not recreated flush
            // after flush.
            used = false;
        }
        fixedArrivals = 0;
        std::vector<Collider*> resolving;
        // The list is swapped out first, so a mark made during the work lands in a fresh list
        // instead of growing the one being walked.
        resolving.swap(pendingColliders);
        for (Collider* c : resolving) {
            if (c->mInWorld) {
                Detach(*c);
            }
        }
        for (Collider* c : resolving) {
            if (c->mInWorld) {
                Attach(*c);
            }
        }
        std::vector<Collider*> reshaping;
        reshaping.swap(pendingReshapes);
        for (Collider* c : reshaping) {
            // Lowered before the work, so that a later request queues the collider again.
            c->mReshapePending = false;
            if (c->mInWorld) {
                Reshape(*c);
            }
        }
        ForgetStalePoints();
        std::vector<Rigidbody*> rebuilding;
        rebuilding.swap(pendingBodies);
        for (Rigidbody* body : rebuilding) {
            if (body->mInWorld) {
                AddToBullet(*body);
            }
        }
        for (WheelCollider* wheel : pendingWheels) {
            wheel->mBody = FindBody(*wheel);
        }
        pendingWheels.clear();
        for (btCollisionShape* shape : retiredShapes) {
            delete shape;
        }
        retiredShapes.clear();
        if (fixedArrivals >= cBulkAddition) {
            // New proxies settle into the static tree over the next steps; rebuild it once they have.
            optimizeCountdown = cSettleSteps;
        }
    }

    /// Puts a body into Bullet, or brings one already there up to date with its colliders and settings.
    /// Only a change Bullet cannot take in place (dynamic or kinematic, collision detection, the layers
    /// that filter its pairs) takes the body out and puts it back.
    void AddToBullet(Rigidbody& body) {
        // A first placement comes from the transform; an update keeps the simulated pose unless code moved
        // the object since the last step.
        const Transform& t = body.GetTransform();
        Vector3 position;
        Quaternion rotation;
        // The pose is read before the shape is rebuilt and written back by PlaceBody afterwards,
        // so the object stays where it was whatever the rebuild changes.
        body.CurrentPose(position, rotation);
        body.RebuildShape();
        const bool dynamic = !body.mKinematic;
        // The mAdded fields hold the settings in force when the body last went in. Turning a
        // dynamic body kinematic, for example, leaves mAddedDynamic true while `dynamic` is now
        // false, and the body is taken out here and added again below.
        if (body.mAdded && (body.mAddedDynamic != dynamic || body.mAddedDetecting != body.mDetectCollisions ||
                            body.mAddedLayerBits != body.mLayerBits)) {
            world->removeRigidBody(body.mBody);
            body.mAdded = false;
            ++stats.bodyReAdds;
        }
        body.ApplyBodySettings();
        body.PlaceBody(position, rotation, false);
        // Marks the transform as seen, or the next SyncBodies would take it for a move by code.
        body.mSeenVersion = t.Version();
        if (body.mAdded) {
            // A body that stayed in keeps its broadphase proxy, whose box has to follow the new
            // shape.
            world->updateSingleAabb(body.mBody);
        } else {
            // Group and mask are left wide open because the overlap callback from CreateWorld
            // decides about the pairs.
            world->addRigidBody(body.mBody, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
            used = true;
            // Bullet gives a dynamic body the world's gravity when it is added, so the body's own
            // value has to be set after that.
            body.mBody->setGravity(ToBt(body.mGravityApplied));
            body.mAdded = true;
            body.mAddedDynamic = dynamic;
            body.mAddedDetecting = body.mDetectCollisions;
            body.mAddedLayerBits = body.mLayerBits;
        }
        body.mAwakeLastStep = true;
        // The body update has dealt with the solids' present places, so SyncColliders need not
        // look at them again for this version.
        for (Collider* c : body.mSolids) {
            c->mSeenVersion = c->GetTransform().Version();
        }
        PlaceAttachedTriggers(body);
    }

    // A shape is reused while its settings and the object's scale hold. The old one is retired
    // rather than deleted, because a collision object or a body's compound can still point at it
    // until Flush has updated them.
    void RebuildShapeIfNeeded(Collider& c) {
        const Vector3 scale = c.GetTransform().LossyScale();
        if (c.mShape != nullptr && !c.mShapeDirty && c.mBuiltScale == scale) {
            return;
        }
        if (c.mShape != nullptr) {
            retiredShapes.push_back(c.mShape);
        }
        c.mShape = c.BuildShape(scale);
        c.mBuiltScale = scale;
        c.mShapeDirty = false;
        ++stats.shapeBuilds;
    }

    /// True when a collider sits in the query tree of fixed colliders.
    static bool InFixedTree(const Collider& c) {
        // A collision object of its own, no body, and not yet moved from code. Other attached
        // colliders belong to the moving tree.
        return c.mObject != nullptr && c.mBody == nullptr && !c.mRestless;
    }

    /// An attached collider's tree entry (its box or layer) changed in place: its query tree is rebuilt or
    /// refitted before the next query.
    void BoundsChanged(const Collider& c) {
        if (InFixedTree(c)) {
            fixedDirty = true;
        } else {
            boxesStale = true;
        }
    }

    // mMovingSlot is the collider's index in movingColliders, or -1 when it is not there. That
    // makes a second call do nothing and lets RemoveMoving work without a search.
    void AddMoving(Collider& c) {
        if (c.mMovingSlot < 0) {
            c.mMovingSlot = static_cast<int>(movingColliders.size());
            movingColliders.push_back(&c);
            movingTopologyDirty = true;
        }
    }

    void RemoveMoving(Collider& c) {
        if (c.mMovingSlot < 0) {
            return;
        }
        // The last entry fills the gap: taking slot 1 out of A, B, C leaves A, C with C in slot 1.
        // If c is the last entry itself, it is written over itself, and setting its slot to -1
        // afterwards still comes out right.
        Collider* last = movingColliders.back();
        movingColliders[static_cast<size_t>(c.mMovingSlot)] = last;
        last->mMovingSlot = c.mMovingSlot;
        movingColliders.pop_back();
        c.mMovingSlot = -1;
        movingTopologyDirty = true;
    }

    /// Takes a collider out of Bullet and off its body (a body losing a solid is updated at the next flush).
    void Detach(Collider& c) {
        // Asked before mObject and mBody are cleared below, as the answer depends on both.
        if (InFixedTree(c)) {
            fixedDirty = true;
        }
        RemoveMoving(c);
        if (c.mObject != nullptr) {
            // Bullet has to let go of the object before it is deleted; this also drops its pairs
            // and their contacts.
            world->removeCollisionObject(c.mObject);
            delete c.mObject;
            c.mObject = nullptr;
        }
        if (Rigidbody* body = c.mBody) {
            std::erase(body->mTriggers, &c);
            if (std::erase(body->mSolids, &c) > 0) {
                // Bullet fills a removed child's place with the last one, so the other solids'
                // indices have to be looked up again. Removing the first of s0, s1, s2 leaves s2,
                // s1, and the collider of s2 goes from index 2 to 0. ColliderOf depends on these
                // indices to name the collider at a contact.
                if (c.mChildIndex >= 0 && c.mShape != nullptr) {
                    body->mCompound->removeChildShape(c.mShape);
                    for (Collider* other : body->mSolids) {
                        other->mChildIndex = -1;
                        for (int i = 0; i < body->mCompound->getNumChildShapes(); ++i) {
                            if (body->mCompound->getChildShape(i) == other->mShape) {
                                other->mChildIndex = i;
                            }
                        }
                    }
                }
                MarkBody(*body);
            }
        }
        c.mBody = nullptr;
        c.mChildIndex = -1;
    }

    // Makes one of three things. A solid with a body joins the body's solids and gets no object of
    // its own; the body's update later in the flush takes it in. A trigger with a body gets a
    // kinematic object that is carried along. A collider without a body gets a static one.
    void Attach(Collider& c) {
        RebuildShapeIfNeeded(c);
        Rigidbody* body = FindBody(c);
        c.mSeenVersion = c.GetTransform().Version();
        c.mSeenLayer = c.GetGameObject().Layer();
        if (body != nullptr && !c.mIsTrigger) {
            body->mSolids.push_back(&c);
            c.mBody = body;
            MarkBody(*body);
            AddMoving(c);
            return;
        }
        auto* object = new btCollisionObject();
        // The user index and pointer set below lead contacts on this object back to the collider.
        object->setCollisionShape(c.mShape);
        object->setFriction(Rigidbody::cSurfaceFriction);
        object->setUserIndex(cColliderOwner);
        object->setUserPointer(&c);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c.mIsTrigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        if (body != nullptr) {
            // Solids on a body have returned above, so this is a trigger. The flags are replaced,
            // not added to, because an object that is carried along must not count as static.
            flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        object->setCollisionFlags(flags);
        c.mObject = object;
        Vector3 position;
        Quaternion rotation;
        FrameFromTransform(c, c.mCenter, position, rotation);
        if (body != nullptr) {
            c.mBody = body;
            body->mTriggers.push_back(&c);
            StoreOffset(c, *body, position, rotation);
            // An active object has its box refreshed by Bullet in each step, which a trigger
            // carried by a body needs.
            object->setActivationState(DISABLE_DEACTIVATION);
        } else if (!c.mIsTrigger) {
            // Solid statics sleep so that the world never refreshes their boxes; moves refresh them.
            object->setActivationState(ISLAND_SLEEPING);
        }
        // Placed before it is added, so that its first broadphase box is in the right spot.
        c.PlaceObject(position, rotation);
        world->addCollisionObject(object, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        used = true;
        // A collider that was moved from code before it was reattached is still restless and goes
        // to the moving ones, as do triggers on bodies.
        if (InFixedTree(c)) {
            fixedDirty = true;
            ++fixedArrivals;
        } else {
            AddMoving(c);
        }
    }

    /// Contact points that Bullet keeps from step to step were found on the old shapes of the colliders
    /// reshaped in place; they go, and the next step finds the points of the new shapes (or none, which
    /// ends the contact with an exit).
    void ForgetStalePoints() {
        if (reshapedObjects.empty()) {
            return;
        }
        const auto reshaped = [this](const btCollisionObject* o) {
            return std::find(reshapedObjects.begin(), reshapedObjects.end(), o) != reshapedObjects.end();
        };
        const int manifolds = dispatcher->getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
            if (reshaped(manifold->getBody0()) || reshaped(manifold->getBody1())) {
                // The manifold itself stays with its pair; just its points go.
                manifold->clearManifold();
            }
        }
        reshapedObjects.clear();
    }

    /// A new size, scale or centre for an attached collider: its own collision object takes the new shape
    /// and place, a body's solid has its body updated; Bullet keeps its pairs and so its contacts.
    void Reshape(Collider& c) {
        if (c.mObject == nullptr && c.mBody == nullptr) {
            return;
        }
        // Still valid after the next call, which retires a replaced shape without deleting it. The
        // comparison of shape kinds below reads it.
        const btCollisionShape* old = c.mShape;
        RebuildShapeIfNeeded(c);
        if (c.mObject == nullptr) {
            // A solid lives in its body's compound. Flush handles bodies after reshapes, so the
            // update happens within the same flush.
            MarkBody(*c.mBody);
            return;
        }
        if (c.mShape != old) {
            const bool sameKind = old->getShapeType() == c.mShape->getShapeType();
            c.mObject->setCollisionShape(c.mShape);
            if (!sameKind && c.mObject->getBroadphaseHandle() != nullptr) {
                // Bullet picks a pair's narrow-phase algorithm by the shapes' kinds.
                broadphase->getOverlappingPairCache()->cleanProxyFromPairs(c.mObject->getBroadphaseHandle(),
                                                                           dispatcher.get());
            }
        }
        Vector3 position;
        Quaternion rotation;
        FrameFromTransform(c, c.mCenter, position, rotation);
        c.mSeenVersion = c.GetTransform().Version();
        // A trigger on a body is placed from the simulated pose and its new offset, like the
        // body's other triggers, and not straight from its transform.
        if (c.mBody != nullptr) {
            StoreOffset(c, *c.mBody, position, rotation);
            PlaceAttachedTriggers(*c.mBody);
        } else {
            c.PlaceObject(position, rotation);
        }
        // A static object sleeps, so Bullet would not refresh this box by itself.
        world->updateSingleAabb(c.mObject);
        reshapedObjects.push_back(c.mObject);
        BoundsChanged(c);
    }

    /// A trigger's frame relative to its body's object, from the transforms.
    void StoreOffset(Collider& c, Rigidbody& body, const Vector3& position, const Quaternion& rotation) {
        // Stored in the frame of the body's object, so it holds while the body moves. With an
        // unturned body at (10,0,0) and a trigger at (10,2,0) the offset is (0,2,0);
        // PlaceAttachedTriggers applies it to wherever the body is.
        const Transform& bt = body.GetTransform();
        const Quaternion toLocal = Quaternion::Inverse(bt.Rotation());
        c.mOffsetPosition = toLocal * (position - bt.Position());
        c.mOffsetRotation = (toLocal * rotation).Normalized();
    }

    void PlaceAttachedTriggers(Rigidbody& body) {
        if (body.mTriggers.empty()) {
            return;
        }
        // Read from the simulated body and not from the transform, which may show a pose blended
        // by ApplyInterpolation.
        Vector3 position;
        Quaternion rotation;
        body.ObjectPose(position, rotation);
        for (Collider* c : body.mTriggers) {
            c->PlaceObject(position + rotation * c->mOffsetPosition,
                           (rotation * c->mOffsetRotation).Normalized());
        }
    }

    // Listed once however many of its colliders changed, so one flush updates the body once.
    void MarkBody(Rigidbody& body) {
        if (std::find(pendingBodies.begin(), pendingBodies.end(), &body) == pendingBodies.end()) {
            pendingBodies.push_back(&body);
        }
        dirty = true;
    }

    void MarkWheel(WheelCollider& wheel) {
        if (std::find(pendingWheels.begin(), pendingWheels.end(), &wheel) == pendingWheels.end()) {
            pendingWheels.push_back(&wheel);
        }
        dirty = true;
    }

    // A flag on the collider does the work of the list search in the other Mark methods.
    // RemoveCollider has to lower it when it takes the collider off the list, or later requests
    // would be swallowed.
    void MarkReshape(Collider& c) {
        if (!c.mReshapePending) {
            c.mReshapePending = true;
            pendingReshapes.push_back(&c);
        }
        dirty = true;
    }

    void MarkCollider(Collider& c) {
        if (std::find(pendingColliders.begin(), pendingColliders.end(), &c) == pendingColliders.end()) {
            pendingColliders.push_back(&c);
        }
        dirty = true;
    }

    /// Drops a collider's contacts and pending messages without telling anyone.
    void Forget(const Collider& c) {
        // Erasing keeps the order, so the list stays sorted for Gather. A pair that still touches
        // at the next step is unknown by then and reports an enter.
        std::erase_if(touching, [&](const Touch& t) { return t.a == &c || t.b == &c; });
        // Events are switched off in place and not erased, because this can run inside a message
        // while DispatchContacts walks the list by index.
        for (Event& e : events) {
            if (e.a == &c || e.b == &c) {
                e.alive = false;
            }
        }
    }

    // Stepping ---------------------------------------------------------------------------------------

    void SyncBodies(float dt) {
        // Brings poses that code wrote since the last step into Bullet, then records the state
        // before the step, which Gather, StopTunnelling, WriteBack and ApplyInterpolation read
        // afterwards.
        for (Rigidbody* body : bodies) {
            if (!body->mAdded) {
                continue;
            }
            const Transform& t = body->GetTransform();
            if (t.Version() != body->mSeenVersion) {
                body->mSeenVersion = t.Version();
                const Vector3 position = t.Position();
                const Quaternion rotation = t.Rotation();
                Vector3 was;
                Quaternion wasRotation;
                body->ObjectPose(was, wasRotation);
                // A kinematic body moved by 0.5 counts as driven, and PlaceBody is told so; one
                // moved by 8 is past the teleport limit and is just put there. A dynamic body is
                // never driven.
                const bool driven = body->mKinematic && (position - was).Magnitude() < cKinematicTeleport;
                body->PlaceBody(position, rotation, driven);
                // A sleeping body would otherwise stay asleep in its new place, even in mid-air.
                body->mBody->activate(true);
                world->updateSingleAabb(body->mBody);
                PlaceAttachedTriggers(*body);
            }
            if (!body->mKinematic) {
                const auto damping = [dt](float drag) {
                    // Bullet multiplies velocity by (1 - damping)^dt, and this solves for the
                    // damping that makes that 1 / (1 + drag * dt). With drag 1 and dt 0.02,
                    // damping is 1 - 1.02^-50, about 0.63, and a step keeps 1 / 1.02, about 98%,
                    // of the speed.
                    return drag <= 0.0f ? 0.0f : 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
                };
                body->mBody->setDamping(damping(body->mDrag), damping(body->mAngularDrag));
            }
            // Saved now because the solver changes it; Gather reports relative velocities from
            // before the impact.
            body->mVelocityBeforeStep = body->Velocity();
            body->mCenterBeforeStep = body->WorldCenterOfMass();
            body->ObjectPose(body->mPrevPosition, body->mPrevRotation);
            // WriteBack uses this so that a body falling asleep during the step still gets its
            // last pose written.
            body->mAwakeLastStep = body->mBody->isActive();
            // Step counts the wheels on the ground afresh after this.
            body->mGroundedWheels = 0;
        }
    }

    void SyncColliders() {
        for (Collider* c : colliders) {
            const Transform& t = c->GetTransform();
            const int layer = c->GetGameObject().Layer();
            // A collider that neither moved nor changed layer costs no more than this comparison.
            if (t.Version() == c->mSeenVersion && layer == c->mSeenLayer) {
                continue;
            }
            c->mSeenVersion = t.Version();
            if (layer != c->mSeenLayer) {
                c->mSeenLayer = layer;
                // Tree entries carry the layer bit, so the entry is out of date even if the box is
                // not.
                BoundsChanged(*c);
                btCollisionObject* object =
                    c->mObject != nullptr ? c->mObject : (c->mBody ? c->mBody->mBody : nullptr);
                if (c->mBody != nullptr && c->mObject == nullptr) {
                    // Pairs of a body are filtered by its combined layer bits, so the body has to
                    // be updated as well.
                    MarkBody(*c->mBody);
                }
                if (object != nullptr && object->getBroadphaseHandle() != nullptr) {
                    broadphase->getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(),
                                                                               dispatcher.get());
                }
            }
            // A new scale needs a new shape. The reshape takes care of the placing too, so the
            // rest of the loop is skipped.
            if (!(t.LossyScale() == c->mBuiltScale)) {
                MarkReshape(*c);
                continue;
            }
            Vector3 position;
            Quaternion rotation;
            FrameFromTransform(*c, c->mCenter, position, rotation);
            if (c->mBody == nullptr) {
                c->PlaceObject(position, rotation);
                world->updateSingleAabb(c->mObject);
                if (!c->mRestless) {
                    // Moved from code: from now on it is looked up among the moving colliders.
                    c->mRestless = true;
                    // The fixed tree has to be rebuilt without it, or queries would find the
                    // collider in both trees.
                    fixedDirty = true;
                    AddMoving(*c);
                }
            } else if (c->mObject != nullptr) {
                // A trigger that was merely carried along by its parent also gets here; its offset
                // then comes out as before, apart from rounding.
                StoreOffset(*c, *c->mBody, position, rotation);
            } else if (c->mChildIndex >= 0 && MovedOnBody(*c, position, rotation)) {
                MarkBody(*c->mBody);
            }
        }
        // Reshapes and body updates noted above have to take effect before the simulation runs.
        Flush();
    }

    /// True when a solid collider's frame relative to its body differs from its place in the compound
    /// (a child object moved from code), as opposed to moving along with the body.
    bool MovedOnBody(const Collider& c, const Vector3& position, const Quaternion& rotation) const {
        const Rigidbody& body = *c.mBody;
        const Transform& bt = body.GetTransform();
        const Quaternion toLocal = Quaternion::Inverse(bt.Rotation());
        // Children of the compound are placed relative to the centre of mass, so it is subtracted
        // before comparing.
        const Vector3 local = toLocal * (position - bt.Position()) - body.mCenterOfMass;
        const Quaternion localRotation = toLocal * rotation;
        const btTransform& child = body.mCompound->getChildTransform(c.mChildIndex);
        // Leaves room for rounding: a shift of 0.00005 is ignored, while one of 0.001 has the body
        // updated. Without it, bodies moving about would have their compounds rebuilt for nothing.
        const float cTolerance = 1e-4f;
        return (FromBt(child.getOrigin()) - local).SqrMagnitude() > cTolerance * cTolerance ||
               Quaternion::Angle(FromBt(child.getRotation()), localRotation) > 0.01f;
    }

    /// Continuous detection: a body that moved further than its thinnest half-width this step is held
    /// at the first solid surface on its path, keeping its velocity so that the next step's contact
    /// stops it (and reports the impact).
    void StopTunnelling(PhysicsWorld& owner) {
        for (Rigidbody* body : bodies) {
            if (!body->mAdded || body->mKinematic ||
                body->mDetectionMode == CollisionDetectionMode::Discrete || body->mSweepRadius <= 0.0f ||
                !body->mBody->isActive()) {
                continue;
            }
            const Vector3 from = body->mCenterBeforeStep;
            // Measured between centres of mass, which spinning in place does not move.
            const Vector3 travel = body->WorldCenterOfMass() - from;
            const float length = travel.Magnitude();
            // A body with a sweep radius of 0.5 that moved 0.4 cannot have its centre past a
            // surface it was clear of, so the contacts handle it.
            if (length <= body->mSweepRadius) {
                continue;
            }
            const Vector3 direction = travel / length;
            RaycastHit hit;
            // The ray reaches one sweep radius further than the centre went, to find surfaces that
            // the front has reached and the centre has not. Triggers do not hold a body, and
            // passing the body itself leaves out its own colliders.
            if (!owner.Raycast(from, direction, length + body->mSweepRadius, MaskOf(body->mLayerBits), false,
                               &hit, body)) {
                continue;
            }
            // Holds the centre one radius short of the surface: after 3 units of travel with
            // radius 0.5 and a wall at 2, the centre goes back to 1.5. The limit of 0 keeps a body
            // that started closer than its radius from being pushed backwards.
            const float stop = Mathf::Max(0.0f, hit.distance - body->mSweepRadius);
            btTransform pose = body->mBody->getWorldTransform();
            pose.setOrigin(ToBt(from + direction * stop));
            body->mBody->setWorldTransform(pose);
            // Bullet keeps a second transform for interpolation, which would otherwise still hold
            // the pose beyond the surface.
            body->mBody->setInterpolationWorldTransform(pose);
            world->updateSingleAabb(body->mBody);
        }
    }

    void WriteBack() {
        for (Rigidbody* body : bodies) {
            if (!body->mAdded) {
                continue;
            }
            // A kinematic body is written back just when code moved it, a dynamic one when it was
            // awake before or after the step. Sleeping bodies leave their transforms untouched.
            const bool moved =
                body->mKinematic ? body->mMovedByCode : (body->mAwakeLastStep || body->mBody->isActive());
            body->mMovedByCode = false;
            if (!moved) {
                continue;
            }
            if (!body->mKinematic) {
                const btVector3 w = body->mBody->getAngularVelocity();
                const float speed = w.length();
                if (speed > body->mMaxAngularVelocity && speed > 0.0f) {
                    // Scaling the whole vector keeps the spin axis: at speed 14 with a limit of 7
                    // it is halved.
                    body->mBody->setAngularVelocity(w * (body->mMaxAngularVelocity / speed));
                }
            }
            Transform& t = body->GetTransform();
            // Kept apart from the transform, since ApplyInterpolation blends towards this pose
            // while overwriting the transform between steps.
            body->ObjectPose(body->mCurPosition, body->mCurRotation);
            t.SetWorldPoseSilently(body->mCurPosition, body->mCurRotation);
            // The world's own write must not look like a move by code at the next step. The
            // colliders below follow for the same reason, as their transforms hang on the body's.
            body->mSeenVersion = t.Version();
            for (Collider* c : body->mSolids) {
                c->mSeenVersion = c->GetTransform().Version();
            }
            for (Collider* c : body->mTriggers) {
                c->mSeenVersion = c->GetTransform().Version();
            }
            PlaceAttachedTriggers(*body);
        }
    }

    Collider* ColliderOf(const btCollisionObject* o, int index) const {
        // An object owned by a collider has one answer whatever the index is; for a triangle mesh,
        // Bullet's index may name a triangle there. For a body, the index is looked up among its
        // children.
        if (o->getUserIndex() == cColliderOwner) {
            return static_cast<Collider*>(o->getUserPointer());
        }
        auto* body = static_cast<Rigidbody*>(o->getUserPointer());
        if (body->mSolids.empty()) {
            return nullptr;
        }
        for (Collider* c : body->mSolids) {
            if (c->mChildIndex == index) {
                return c;
            }
        }
        // An index that matches no child falls back to the first solid, so null comes back just
        // for a body without solids.
        return body->mSolids.front();
    }

    static bool MixedLayers(const btCollisionObject* o) {
        if (o->getUserIndex() != cBodyOwner) {
            return false;
        }
        const uint32_t bits = static_cast<const Rigidbody*>(o->getUserPointer())->mLayerBits;
        // Clearing the lowest set bit leaves something when there are two or more: 0b1010 & 0b1001
        // is 0b1000, so the layers are mixed, while 0b1000 & 0b0111 is 0.
        return (bits & (bits - 1)) != 0;
    }

    void DropLayerMismatches() {
        const int manifolds = dispatcher->getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
            // With one layer on each side PairAllowed has already given the exact answer, so the
            // points need no second look.
            if (!MixedLayers(manifold->getBody0()) && !MixedLayers(manifold->getBody1())) {
                continue;
            }
            // Backwards, because removing a point moves the last one into its place; going
            // forwards would skip that one.
            for (int p = manifold->getNumContacts() - 1; p >= 0; --p) {
                const btManifoldPoint& pt = manifold->getContactPoint(p);
                const Collider* c0 = ColliderOf(manifold->getBody0(), pt.m_index0);
                const Collider* c1 = ColliderOf(manifold->getBody1(), pt.m_index1);
                if (c0 != nullptr && c1 != nullptr &&
                    (collideMasks[c0->GetGameObject().Layer()] & (1u << c1->GetGameObject().Layer())) == 0) {
                    manifold->removeContactPoint(p);
                }
            }
        }
    }

    // Makes one event per touching pair by merging this step's sorted points with the sorted pairs
    // of the last step. A key in both is a stay, a key just in the new list an enter, a key just
    // in the old list an exit. With old keys 3 and 7 and new keys 7 and 9, the result is exit 3,
    // stay 7 and enter 9.
    void Gather() {
        records.clear();
        const int manifolds = dispatcher->getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
            const int count = manifold->getNumContacts();
            for (int p = 0; p < count; ++p) {
                const btManifoldPoint& pt = manifold->getContactPoint(p);
                Collider* c0 = ColliderOf(manifold->getBody0(), pt.m_index0);
                Collider* c1 = ColliderOf(manifold->getBody1(), pt.m_index1);
                // Without a collider on both sides there is nobody to tell.
                if (c0 == nullptr || c1 == nullptr || c0 == c1) {
                    continue;
                }
                const bool trigger = c0->mIsTrigger || c1->mIsTrigger;
                // Bullet also keeps points of shapes that are close but still apart. Those do not
                // count as having entered a trigger; for solids they stay in.
                if (trigger && pt.getDistance() > 0.0f) {
                    continue;
                }
                // The lower serial becomes a whichever object Bullet lists first, so a pair is
                // seen from the same side step after step.
                const bool swap = c1->mSerial < c0->mSerial;
                Collider* a = swap ? c1 : c0;
                Collider* b = swap ? c0 : c1;
                // Bullet's normal points from body 1 to body 0; ours from b towards a.
                const Vector3 normal = FromBt(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
                PointRecord record;
                record.key = PairKey(a->mSerial, b->mSerial);
                record.a = a;
                record.b = b;
                record.trigger = trigger;
                // Halfway between the two surfaces, which differ when the shapes overlap or stand
                // apart.
                record.point.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                record.point.normal = normal;
                record.point.separation = pt.getDistance();
                record.point.thisCollider = a;
                record.point.otherCollider = b;
                // The push along the normal as a receives it; friction is not part of it.
                record.impulse = normal * pt.getAppliedImpulse();
                records.push_back(record);
            }
        }
        // Brings the points of one pair together for the grouping below. Being stable, it keeps
        // them in the order Bullet gave them.
        std::stable_sort(records.begin(), records.end(),
                         [](const PointRecord& l, const PointRecord& r) { return l.key < r.key; });

        fresh.clear();
        events.clear();
        points.clear();
        size_t old = 0;
        auto emitExit = [&](const Touch& t) {
            events.push_back({t.trigger ? EventKind::TriggerExit : EventKind::CollisionExit,
                              t.key,
                              t.a,
                              t.b,
                              true,
                              0,
                              0,
                              {},
                              {}});
        };
        for (size_t i = 0; i < records.size();) {
            size_t j = i;
            Vector3 impulse;
            const int first = static_cast<int>(points.size());
            while (j < records.size() && records[j].key == records[i].key) {
                impulse += records[j].impulse;
                points.push_back(records[j].point);
                ++j;
            }
            const PointRecord& r = records[i];
            // Old pairs with a smaller key have no point in this step, so their contacts have
            // ended.
            while (old < touching.size() && touching[old].key < r.key) {
                emitExit(touching[old++]);
            }
            const bool known = old < touching.size() && touching[old].key == r.key;
            if (known) {
                ++old;
            }
            // A collider without a body counts as standing still. If a moves at 5 towards a fixed
            // b, vb - va is 5 the other way, the velocity of b as a sees it.
            const Vector3 va = r.a->mBody != nullptr ? r.a->mBody->mVelocityBeforeStep : Vector3::Zero();
            const Vector3 vb = r.b->mBody != nullptr ? r.b->mBody->mVelocityBeforeStep : Vector3::Zero();
            EventKind kind;
            if (r.trigger) {
                kind = known ? EventKind::TriggerStay : EventKind::TriggerEnter;
            } else {
                kind = known ? EventKind::CollisionStay : EventKind::CollisionEnter;
            }
            events.push_back({kind, r.key, r.a, r.b, true, first, static_cast<int>(j - i), impulse, vb - va});
            // Added in rising key order, so the list is already sorted when it becomes `touching`.
            fresh.push_back({r.key, r.a, r.b, r.trigger});
            i = j;
        }
        // What is left of the old list comes after the last new key and has ended too.
        while (old < touching.size()) {
            emitExit(touching[old++]);
        }
        touching.swap(fresh);
        // Messages of a step go out by kind and then by pair, which does not depend on the order
        // of Bullet's manifolds.
        std::stable_sort(events.begin(), events.end(), [](const Event& l, const Event& r) {
            return l.kind != r.kind ? l.kind < r.kind : l.key < r.key;
        });
    }

    // Messages ---------------------------------------------------------------------------------------

    template <class Call> static void Deliver(GameObject& object, const Call& call) {
        // The count is taken up front, so components added by a handler do not hear this message;
        // the second bound covers a list that shrank. The pointer is fetched anew in each round,
        // because the list may move its storage when it grows.
        const auto& components = object.Components();
        const size_t count = components.size();
        for (size_t i = 0; i < count && i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c->IsActiveAndEnabled() && !c->DestroyRequested()) {
                call(*c);
            }
        }
    }

    /// Calls `call` on every component that hears about `self`'s contacts.
    template <class Call> static void ForReceivers(Collider& self, const Call& call) {
        // The collider's own object hears first, then its body's object if that is a different
        // one, so nobody is told twice. mBody is read after the first delivery, as a handler may
        // have taken the collider off its body.
        GameObject& own = self.GetGameObject();
        Deliver(own, call);
        if (self.mBody != nullptr && &self.mBody->GetGameObject() != &own) {
            Deliver(self.mBody->GetGameObject(), call);
        }
    }

    // Events are stored as a sees them. For b the sign turns relative velocity, impulse and
    // normals around, so that a normal points towards whoever receives it.
    void FillCollision(Collision& out, const Event& e, bool fromA) {
        Collider* self = fromA ? e.a : e.b;
        Collider* other = fromA ? e.b : e.a;
        out.collider = other;
        out.rigidbody = other->mBody;
        out.gameObject = other->mBody != nullptr ? &other->mBody->GetGameObject() : &other->GetGameObject();
        out.transform = &out.gameObject->GetTransform();
        const float sign = fromA ? 1.0f : -1.0f;
        out.relativeVelocity = e.relativeVelocity * sign;
        out.impulse = e.impulse * sign;
        // Empties the list that is shared between messages but keeps its storage.
        out.contacts.clear();
        for (int i = 0; i < e.pointCount; ++i) {
            // A copy, so that turning the normal leaves the stored point as it is for the other
            // side.
            ContactPoint p = points[static_cast<size_t>(e.firstPoint + i)];
            p.normal = p.normal * sign;
            p.thisCollider = self;
            p.otherCollider = other;
            out.contacts.push_back(p);
        }
    }

    // Sends one event to one of its two sides. The data comes from a copy, while `alive` is read
    // from the list itself, where Forget turns it off. An earlier message may have removed either
    // collider, so both are checked first.
    void SendSide(size_t index, bool fromA) {
        const Event e = events[index];
        Collider* self = fromA ? e.a : e.b;
        Collider* other = fromA ? e.b : e.a;
        if (!events[index].alive || !self->mInWorld || !other->mInWorld) {
            return;
        }
        switch (e.kind) {
        case EventKind::TriggerEnter:
            ForReceivers(*self, [&](Component& c) { c.OnTriggerEnter(*other); });
            break;
        case EventKind::TriggerStay:
            ForReceivers(*self, [&](Component& c) { c.OnTriggerStay(*other); });
            break;
        case EventKind::TriggerExit:
            ForReceivers(*self, [&](Component& c) { c.OnTriggerExit(*other); });
            break;
        case EventKind::CollisionEnter:
        case EventKind::CollisionStay:
        case EventKind::CollisionExit: {
            // One Collision reused for every message keeps its contact list's storage between steps.
            Collision& collision = scratchCollision;
            FillCollision(collision, e, fromA);
            ForReceivers(*self, [&](Component& c) {
                // Asked again for each receiver, because the one before may have removed or reset
                // a collider of this pair.
                if (!events[index].alive) {
                    return;
                }
                if (e.kind == EventKind::CollisionEnter) {
                    c.OnCollisionEnter(collision);
                } else if (e.kind == EventKind::CollisionStay) {
                    c.OnCollisionStay(collision);
                } else {
                    c.OnCollisionExit(collision);
                }
            });
            break;
        }
        }
    }

    // Queries ----------------------------------------------------------------------------------------

    /// True when a query with these filters looks at the item.
    static bool Admits(const ColliderTree::Item& item, uint32_t mask, bool hitTriggers,
                       const Rigidbody* ignore) {
        // Fixed items have no body, so without the null test a query that ignores nobody would
        // turn them all away.
        return (item.layerBit & mask) != 0 && (hitTriggers || !item.trigger) &&
               (ignore == nullptr || item.body != ignore);
    }

    /// The tree entry of a collider as it is now.
    static ColliderTree::Item ItemOf(Collider& c) {
        // The entry is a snapshot: body, layer and trigger flag are copied along with the box, so
        // a change to one of them has to get the tree rebuilt or refitted.
        const Bounds b = c.GetBounds();
        if (b.IsEmpty()) {
            // A box no ray enters and no other box widens towards.
            const Vector3 far(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
            return {far, far * -1.0f, &c, c.mBody, 1u << c.GetGameObject().Layer(), c.mIsTrigger};
        }
        return {b.Min(), b.Max(), &c, c.mBody, 1u << c.GetGameObject().Layer(), c.mIsTrigger};
    }

    /// Asks each candidate collider for an exact hit along the ray.
    struct RayWalker {
        // With `all` set, hits are collected and the reach stays at the full distance. Otherwise
        // the nearest hit is kept and the reach shrinks to it, which lets the trees skip boxes
        // that lie farther away.
        const Impl* impl = nullptr;
        Vector3 origin;
        Vector3 direction;
        float maxDistance = 0.0f;
        uint32_t mask = 0;
        bool hitTriggers = true;
        bool all = false;
        const Rigidbody* ignore = nullptr;
        RaycastHit best;
        bool found = false;
        std::vector<RaycastHit>* hits = nullptr;

        /// How far the search still has to look.
        float Reach() const { return all || !found ? maxDistance : best.distance; }

        void ProcessItem(const ColliderTree::Item& item) {
            if (!Admits(item, mask, hitTriggers, ignore)) {
                return;
            }
            Collider& c = *item.collider;
            Vector3 position;
            Quaternion rotation;
            if (!c.WorldFrame(position, rotation)) {
                return;
            }
            // The ray is taken into the collider's frame. That frame turns and shifts but does not
            // scale, so the distance found there holds in the world too.
            const Quaternion toLocal = Quaternion::Inverse(rotation);
            float distance = 0.0f;
            Vector3 normal;
            // The present reach is the limit, so a collider behind the best hit is turned away by
            // its own test.
            if (!c.RaycastLocal(toLocal * (origin - position), toLocal * direction, Reach(), distance,
                                normal)) {
                return;
            }
            RaycastHit hit;
            hit.distance = distance;
            hit.point = origin + direction * distance;
            hit.normal = rotation * normal;
            hit.collider = &c;
            hit.rigidbody = c.mBody;
            hit.gameObject = &c.GetGameObject();
            // Points to the body's object when there is one, while gameObject stays the collider's
            // own.
            hit.transform = c.mBody != nullptr ? &c.mBody->GetTransform() : &c.GetTransform();
            if (all) {
                hits->push_back(hit);
            } else if (!found || distance < best.distance) {
                best = hit;
                found = true;
            }
        }
    };

    /// Rebuilds the fixed colliders' tree when one of them came, went or changed; the moving colliders'
    /// tree is rebuilt when one of them came or went (or after many refits), else refitted after each step.
    void PrepareQueries() {
        // Comes first, so that colliders enabled since the last step are attached and in the
        // lists.
        Flush();
        if (fixedDirty) {
            fixedDirty = false;
            std::vector<ColliderTree::Item> items;
            items.reserve(colliders.size());
            for (Collider* c : colliders) {
                // A collider without a shape has not been attached.
                if (c->mShape != nullptr && InFixedTree(*c)) {
                    items.push_back(ItemOf(*c));
                }
            }
            fixedTree.Build(items);
            ++stats.fixedTreeBuilds;
        }
        // A refit keeps the set of items, so a change of members needs a full build. Without one,
        // 50 stale rounds are refitted and the next is built anew.
        if (movingTopologyDirty || (boxesStale && refitsSinceBuild >= cRefitsPerBuild)) {
            movingTopologyDirty = false;
            boxesStale = false;
            refitsSinceBuild = 0;
            movingItems.clear();
            for (Collider* c : movingColliders) {
                movingItems.push_back(ItemOf(*c));
            }
            movingTree.Build(movingItems);
            ++stats.movingTreeBuilds;
        } else if (boxesStale) {
            boxesStale = false;
            ++refitsSinceBuild;
            // Reads the colliders through the pointers in the old items. This is sound because
            // RemoveMoving asks for a full build, which takes the branch above instead.
            movingTree.Refit([](ColliderTree::Item& item) { item = ItemOf(*item.collider); });
        }
    }

    /// The fixed colliders' tree, nearest boxes first, then the moving colliders' tree.
    void Walk(RayWalker& walker, const Vector3& origin, const Vector3& direction, float maxDistance) {
        walker.impl = this;
        walker.origin = origin;
        walker.direction = direction;
        walker.maxDistance = maxDistance;
        ColliderTree::SlabRay ray;
        for (int i = 0; i < 3; ++i) {
            ray.origin[i] = origin[i];
            // A large number stands in for infinity, as 0 times infinity is not a number when the
            // ray starts in the plane of a box face. A ray running along between two faces gets a
            // huge negative and a huge positive distance, so that axis sets no limit.
            ray.inverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
        }
        const auto reach = [&walker] { return walker.Reach(); };
        const auto visit = [&walker](const ColliderTree::Item& item) { walker.ProcessItem(item); };
        fixedTree.Raycast(ray, reach, visit);
        // Starts with the reach left by the first tree, so moving colliders behind a fixed hit are
        // skipped.
        movingTree.Raycast(ray, reach, visit);
    }

    /// Adds a collider to `found` when it passes the filters and touches the sphere.
    static void TouchSphere(const ColliderTree::Item& item, const Vector3& center, float radius,
                            uint32_t mask, bool hitTriggers, std::vector<Collider*>& found) {
        if (!Admits(item, mask, hitTriggers, nullptr)) {
            return;
        }
        Collider& c = *item.collider;
        Vector3 position;
        Quaternion rotation;
        // The sphere's centre goes into the collider's frame; the radius needs no change, as the
        // frame has no scale.
        if (c.WorldFrame(position, rotation) &&
            c.OverlapsSphereLocal(Quaternion::Inverse(rotation) * (center - position), radius)) {
            found.push_back(&c);
        }
    }

    // These are destroyed from the bottom up, so the world goes before the solver, broadphase and
    // dispatcher it refers to, and the configuration goes last.
    btDefaultCollisionConfiguration config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    Filter filter;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // The gravity last handed to Bullet, for Step to compare with.
    Vector3 appliedGravity;
    // Bit b of entry a is set when layers a and b may touch, and so is bit a of entry b.
    uint32_t collideMasks[32];

    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<WheelCollider*> wheels;
    std::vector<Collider*> pendingColliders;
    std::vector<Rigidbody*> pendingBodies;
    // Shapes their colliders have let go of, owned here until a flush deletes them.
    std::vector<btCollisionShape*> retiredShapes;
    bool dirty = false;
    // Rises with each collider added, so that sorting by serial follows the order of arrival and
    // not memory addresses.
    uint32_t nextSerial = 1;

    std::vector<Touch> touching;
    // Built by Gather and then swapped with `touching`; it is a member to keep its storage.
    std::vector<Touch> fresh;
    std::vector<PointRecord> records;
    std::vector<Event> events;
    // The contact points of the last step, which the events refer to by index.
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

PhysicsWorld& PhysicsWorld::Instance() {
    // Allocated once and not deleted, so components destroyed late during program exit still find
    // it.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : mImpl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
    Impl& w = *mImpl;
    if (dt <= 0.0f) {
        return;
    }
    // Bodies added since the last step have to be in Bullet before SyncBodies, which passes over
    // those that are not.
    w.Flush();
    // A new gravity is merely stored when set and takes effect here. Bodies hold their own applied
    // value, so their settings are applied again as well.
    if (!(w.gravity == w.appliedGravity)) {
        w.appliedGravity = w.gravity;
        w.world->setGravity(ToBt(w.gravity));
        for (Rigidbody* body : w.bodies) {
            body->ApplyBodySettings();
        }
    }
    w.SyncBodies(dt);
    w.SyncColliders();
    // Two passes, because ApplyForces is given the number of wheels on the ground: with three of a
    // car's four wheels down, each of them has to see 3, which is known once the last one has been
    // cast.
    for (WheelCollider* wheel : w.wheels) {
        if (wheel->mBody != nullptr && wheel->mBody->mAdded && !wheel->mBody->mKinematic) {
            wheel->CastSuspension();
            if (wheel->mGrounded) {
                ++wheel->mBody->mGroundedWheels;
            }
        }
    }
    for (WheelCollider* wheel : w.wheels) {
        if (wheel->mBody != nullptr && wheel->mBody->mAdded && !wheel->mBody->mKinematic) {
            wheel->ApplyForces(dt, wheel->mBody->mGroundedWheels);
        }
    }
    // With 0 substeps Bullet takes a single step of exactly dt and carries no time over. The fixed
    // step is kept by whoever calls this.
    w.world->stepSimulation(dt, 0, dt);
    // Runs before the poses are written back, so that a body held at a surface shows up there.
    w.StopTunnelling(*this);
    // A countdown of 4 set by this step's flush reaches 0 at the end of the third step after this
    // one.
    if (w.optimizeCountdown > 0 && --w.optimizeCountdown == 0) {
        w.broadphase->optimize();
        ++w.stats.broadphaseRebuilds;
    }
    w.WriteBack();
    // Set after WriteBack although StopTunnelling may have just refreshed the tree, because poses
    // can change after its casts.
    w.boxesStale = true;
    w.Gather();
}

void PhysicsWorld::DispatchContacts() {
    Impl& w = *mImpl;
    // Each event goes to a and then to b. The walk is by index because handlers may turn later
    // events off, and the final clear keeps a second call from sending the messages again.
    for (size_t i = 0; i < w.events.size(); ++i) {
        w.SendSide(i, true);
        w.SendSide(i, false);
    }
    w.events.clear();
}

void PhysicsWorld::ApplyInterpolation(float alpha) {
    Impl& w = *mImpl;
    for (Rigidbody* body : w.bodies) {
        // A pose written by code since the last step stays on show until the next step takes it.
        if (!body->mAdded || body->mKinematic || body->mInterpolation == RigidbodyInterpolation::None ||
            body->MovedByCodeSinceStep()) {
            continue;
        }
        Vector3 position;
        Quaternion rotation;
        if (body->mInterpolation == RigidbodyInterpolation::Interpolate) {
            // Alpha runs from 0 at the pose before the last step to 1 at the pose after it:
            // between x = 0 and x = 4, an alpha of 0.25 shows x = 1. What is shown therefore lags
            // behind the simulation by up to one step.
            position = Vector3::LerpUnclamped(body->mPrevPosition, body->mCurPosition, alpha);
            rotation = Quaternion::Slerp(body->mPrevRotation, body->mCurRotation, alpha);
        } else {
            // Carries the last pose on at the present velocity: at 10 m/s with a step of 0.02 s,
            // an alpha of 0.5 shows the body 0.1 m ahead. The rotation is not carried on.
            const float ahead = alpha * Time::FixedDeltaTime();
            position = body->mCurPosition + body->Velocity() * ahead;
            rotation = body->mCurRotation;
        }
        Transform& t = body->GetTransform();
        // Just the transform changes; Bullet keeps the simulated pose and steps on from there.
        t.SetWorldPoseSilently(position, rotation);
        // The colliders' transforms moved along, and SyncColliders must not take that for a move
        // by code.
        for (Collider* c : body->mSolids) {
            c->mSeenVersion = c->GetTransform().Version();
        }
        for (Collider* c : body->mTriggers) {
            c->mSeenVersion = c->GetTransform().Version();
        }
    }
}

// Sends the enter messages to both sides without any contact in the world. Nothing goes into
// `touching`, so no stay or exit follows from it. False means that one of the objects has no
// enabled collider.
bool PhysicsWorld::SimulateTriggerEnter(GameObject& a, GameObject& b) {
    const auto enabled = [](GameObject& root) {
        std::vector<Collider*> out;
        for (Collider* c : root.GetComponentsInChildren<Collider>()) {
            if (c->IsActiveAndEnabled()) {
                out.push_back(c);
            }
        }
        return out;
    };
    const std::vector<Collider*> left = enabled(a);
    const std::vector<Collider*> right = enabled(b);
    if (left.empty() || right.empty()) {
        return false;
    }
    // The first collider on each side stands in unless the search below finds a pair with a
    // trigger in it; the first such pair wins.
    Collider* ca = left.front();
    Collider* cb = right.front();
    bool chosen = false;
    for (Collider* l : left) {
        for (Collider* r : right) {
            if (!chosen && (l->IsTrigger() || r->IsTrigger())) {
                ca = l;
                cb = r;
                chosen = true;
            }
        }
    }
    Impl::ForReceivers(*ca, [&](Component& c) { c.OnTriggerEnter(*cb); });
    Impl::ForReceivers(*cb, [&](Component& c) { c.OnTriggerEnter(*ca); });
    return true;
}

Vector3 PhysicsWorld::Gravity() const {
    return mImpl->gravity;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    mImpl->gravity = gravity;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // Shifting by a layer outside 0 to 31 is undefined, so such a layer is answered before the
    // mask is read.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        return false;
    }
    return (mImpl->collideMasks[a] & (1u << b)) != 0;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    // Invalid layers and settings that are already in force end here, so the pair cache is not
    // walked for nothing.
    if (a < 0 || a > 31 || b < 0 || b > 31 || LayersCollide(a, b) == collide) {
        return;
    }
    Impl& w = *mImpl;
    if (collide) {
        // Written in both directions, since PairAllowed looks up just one.
        w.collideMasks[a] |= 1u << b;
        w.collideMasks[b] |= 1u << a;
        return;
    }
    w.collideMasks[a] &= ~(1u << b);
    w.collideMasks[b] &= ~(1u << a);
    // Pairs that may no longer touch leave the pair cache; their contacts then end at the next step.
    struct Refilter : btOverlapCallback {
        // Returning true tells Bullet to remove the pair, hence the negated filter.
        Impl* impl;
        bool processOverlap(btBroadphasePair& pair) override {
            return !impl->PairAllowed(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                                      static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        }
    } refilter;
    refilter.impl = &w;
    w.broadphase->getOverlappingPairCache()->processAllOverlappingPairs(&refilter, w.dispatcher.get());
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    // An invalid layer touches nothing.
    return layer >= 0 && layer < 32 ? mImpl->collideMasks[layer] : 0u;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           uint32_t layerMask, bool hitTriggers, RaycastHit* hit, const Rigidbody* ignore) {
    Impl& w = *mImpl;
    // The trees are brought up to date before the walk, which makes the first query after a step
    // or a change dearer than those that follow.
    w.PrepareQueries();
    const Vector3 dir = direction.Normalized();
    // Written as a negated comparison so that a distance that is not a number is turned away too.
    if (dir == Vector3::Zero() || !(maxDistance > 0.0f)) {
        return false;
    }
    Impl::RayWalker walker;
    walker.mask = layerMask;
    walker.hitTriggers = hitTriggers;
    walker.ignore = ignore;
    // An infinite range becomes 100000 here. The direction has length 1, so the distances along it
    // are in world units.
    w.Walk(walker, origin, dir, Mathf::Min(maxDistance, cLongestRay));
    // The caller's hit is left untouched on a miss.
    if (walker.found && hit != nullptr) {
        *hit = walker.best;
    }
    return walker.found;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              uint32_t layerMask, bool hitTriggers, std::vector<RaycastHit>& hits) {
    Impl& w = *mImpl;
    // Cleared before the early return below, so a bad direction leaves no old hits behind.
    hits.clear();
    w.PrepareQueries();
    const Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero() || !(maxDistance > 0.0f)) {
        return;
    }
    Impl::RayWalker walker;
    walker.mask = layerMask;
    walker.hitTriggers = hitTriggers;
    walker.all = true;
    walker.hits = &hits;
    w.Walk(walker, origin, dir, Mathf::Min(maxDistance, cLongestRay));
    // The walk collects hits in tree order. Equal distances are settled by serial, so the result
    // does not depend on the shape of the trees.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& l, const RaycastHit& r) {
        return l.distance != r.distance ? l.distance < r.distance : l.collider->mSerial < r.collider->mSerial;
    });
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                                 std::vector<Collider*>& found) {
    Impl& w = *mImpl;
    found.clear();
    w.PrepareQueries();
    const Vector3 r{radius, radius, radius};
    const Vector3 lo = center - r;
    const Vector3 hi = center + r;
    const auto touch = [&](const ColliderTree::Item& item) {
        Impl::TouchSphere(item, center, radius, layerMask, hitTriggers, found);
    };
    // A collider sits in one of the two trees at a time, so it cannot be found twice.
    w.fixedTree.Overlap(lo, hi, touch);
    w.movingTree.Overlap(lo, hi, touch);
    // Puts the result in the order in which the colliders were added, whatever order the trees
    // gave.
    std::sort(found.begin(), found.end(),
              [](const Collider* l, const Collider* r) { return l->mSerial < r->mSerial; });
}

int PhysicsWorld::BodyCount() const {
    return static_cast<int>(mImpl->bodies.size());
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(mImpl->colliders.size());
}

const PhysicsWorld::Stats& PhysicsWorld::GetStats() const {
    return mImpl->stats;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    Impl& w = *mImpl;
    if (body.mInWorld) {
        return;
    }
    body.mInWorld = true;
    w.bodies.push_back(&body);
    w.MarkBody(body);
    // Colliders below this object may now have a nearer body, so they are taken off and attached
    // again. One below a still nearer body just finds that one again.
    for (Collider* c : body.GetGameObject().GetComponentsInChildren<Collider>()) {
        if (c->mInWorld) {
            w.MarkCollider(*c);
        }
    }
    // Wheels look up their body by the same walk and have to repeat it.
    for (WheelCollider* wheel : body.GetGameObject().GetComponentsInChildren<WheelCollider>()) {
        if (wheel->IsActiveAndEnabled()) {
            w.MarkWheel(*wheel);
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    Impl& w = *mImpl;
    if (!body.mInWorld) {
        return;
    }
    body.mInWorld = false;
    std::erase(w.bodies, &body);
    if (body.mAdded) {
        w.world->removeRigidBody(body.mBody);
        body.mAdded = false;
    }
    // A copy, because Detach erases from the very lists this would otherwise walk.
    std::vector<Collider*> attached = body.mSolids;
    attached.insert(attached.end(), body.mTriggers.begin(), body.mTriggers.end());
    for (Collider* c : attached) {
        w.Detach(*c);
        // Still in the world, so the next flush gives it to a body further up or makes it a fixed
        // collider.
        w.MarkCollider(*c);
    }
    // Detaching its solids asked for the body to be updated; it is gone instead.
    std::erase(w.pendingBodies, &body);
    for (WheelCollider* wheel : w.wheels) {
        if (wheel->mBody == &body) {
            // A body further up may carry the wheel now.
            wheel->mBody = nullptr;
            wheel->mGrounded = false;
            w.MarkWheel(*wheel);
        }
    }
    w.dirty = true;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    Impl& w = *mImpl;
    if (collider.mInWorld) {
        return;
    }
    collider.mInWorld = true;
    // Adding a collider again gives it a new serial, so it sorts after those already there and
    // shares no key with its former pairs.
    collider.mSerial = w.nextSerial++;
    w.colliders.push_back(&collider);
    w.MarkCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    Impl& w = *mImpl;
    if (!collider.mInWorld) {
        return;
    }
    // Removal happens at once and not at the next flush, since the collider may be gone by then.
    // The pending lists have to let go of its pointer here.
    collider.mInWorld = false;
    std::erase(w.colliders, &collider);
    std::erase(w.pendingColliders, &collider);
    if (collider.mReshapePending) {
        collider.mReshapePending = false;
        std::erase(w.pendingReshapes, &collider);
    }
    // The contacts go silently: a collider that is removed causes no exit message on either side.
    w.Forget(collider);
    w.Detach(collider);
    if (collider.mShape != nullptr) {
        // Deleting is left to the next flush. The dirty flag has a new shape built if the collider
        // is added again.
        w.retiredShapes.push_back(collider.mShape);
        collider.mShape = nullptr;
        collider.mShapeDirty = true;
    }
    w.dirty = true;
}

void PhysicsWorld::AddWheel(WheelCollider& wheel) {
    Impl& w = *mImpl;
    if (std::find(w.wheels.begin(), w.wheels.end(), &wheel) == w.wheels.end()) {
        w.wheels.push_back(&wheel);
        w.MarkWheel(wheel);
    }
}

void PhysicsWorld::RemoveWheel(WheelCollider& wheel) {
    // Taken off both lists at once, so that a later flush or step does not reach a wheel that is
    // gone.
    std::erase(mImpl->wheels, &wheel);
    std::erase(mImpl->pendingWheels, &wheel);
    wheel.mBody = nullptr;
    wheel.mGrounded = false;
}

// An update of the body covers its solids but not its triggers, which have collision objects of
// their own. When the change concerns them too, they are queued to be attached again.
void PhysicsWorld::BodyChanged(Rigidbody& body, bool withTriggers) {
    if (body.mInWorld) {
        if (withTriggers) {
            for (Collider* c : body.mTriggers) {
                mImpl->MarkCollider(*c);
            }
        }
        mImpl->MarkBody(body);
    }
}

// The full way: the collider is taken out and attached again, and its contacts are forgotten. One
// that still touches something reports an enter without an exit before it.
void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider.mInWorld) {
        mImpl->Forget(collider);
        mImpl->MarkCollider(collider);
    }
}

// The light way, for size, scale or centre: the collider stays in place and its contacts go on, so
// a pair that still touches reports a stay.
void PhysicsWorld::ColliderReshaped(Collider& collider) {
    if (collider.mInWorld) {
        mImpl->MarkReshape(collider);
    }
}

// Clears the contacts of the body's colliders but leaves the body in the world; pairs that still
// touch report an enter at the next step.
void PhysicsWorld::ForgetContacts(Rigidbody& body) {
    for (Collider* c : body.mSolids) {
        mImpl->Forget(*c);
    }
    for (Collider* c : body.mTriggers) {
        mImpl->Forget(*c);
    }
}

} // namespace eng

// Membership: bodies, colliders and wheels joining, changing and leaving Bullet and the query trees.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {

/// After this many fixed colliders arrive in one flush (a scene load) the broadphase trees are rebuilt...
constexpr int cBulkAddition = 64;
/// ...this many steps later, once the broadphase has moved the still ones into its static tree.
constexpr int cSettleSteps = 4;

/// The rigid body on a component's object or the nearest parent, while it is enabled and active.
Rigidbody* FindBody(const Component& component) {
    for (const Transform* t = &component.GetTransform(); t != nullptr; t = t->Parent()) {
        if (auto* body = t->GetGameObject().GetComponent<Rigidbody>();
            body != nullptr && body->IsActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

} // namespace

void PhysicsWorld::Impl::Flush() {
    if (!dirty) {
        return;
    }
    dirty = false;
    if (world->getNumCollisionObjects() == 0 && used) {
        // A fresh Bullet world per scene keeps runs of the same scene repeatable.
        CreateWorld();
        touching.clear();
        used = false;
    }
    fixedArrivals = 0;
    std::vector<Collider*> resolving;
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
void PhysicsWorld::Impl::AddToBullet(Rigidbody& body) {
    // A first placement comes from the transform; an update keeps the simulated pose unless code moved
    // the object since the last step.
    const Transform& t = body.GetTransform();
    Vector3 position;
    Quaternion rotation;
    body.CurrentPose(position, rotation);
    body.RebuildShape();
    const bool dynamic = !body.mKinematic;
    if (body.mAdded && (body.mAddedDynamic != dynamic || body.mAddedDetecting != body.mDetectCollisions ||
                        body.mAddedLayerBits != body.mLayerBits)) {
        world->removeRigidBody(body.mBody);
        body.mAdded = false;
        ++stats.bodyReAdds;
    }
    body.ApplyBodySettings();
    body.PlaceBody(position, rotation, false);
    body.mSeenVersion = t.Version();
    if (body.mAdded) {
        world->updateSingleAabb(body.mBody);
    } else {
        world->addRigidBody(body.mBody, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        used = true;
        body.mBody->setGravity(ToBt(body.mGravityApplied));
        body.mAdded = true;
        body.mAddedDynamic = dynamic;
        body.mAddedDetecting = body.mDetectCollisions;
        body.mAddedLayerBits = body.mLayerBits;
    }
    body.mAwakeLastStep = true;
    for (Collider* c : body.mSolids) {
        c->mSeenVersion = c->GetTransform().Version();
    }
    PlaceAttachedTriggers(body);
}

void PhysicsWorld::Impl::RebuildShapeIfNeeded(Collider& c) {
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

/// Takes a collider out of Bullet and off its body (a body losing a solid is updated at the next flush).
void PhysicsWorld::Impl::Detach(Collider& c) {
    if (InFixedTree(c)) {
        fixedDirty = true;
    }
    Unwatch(c);
    RemoveMoving(c);
    if (c.mObject != nullptr) {
        world->removeCollisionObject(c.mObject);
        delete c.mObject;
        c.mObject = nullptr;
    }
    if (Rigidbody* body = c.mBody) {
        std::erase(body->mTriggers, &c);
        if (std::erase(body->mSolids, &c) > 0) {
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

void PhysicsWorld::Impl::Attach(Collider& c) {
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
    object->setCollisionShape(c.mShape);
    object->setFriction(Rigidbody::cSurfaceFriction);
    object->setUserIndex(cColliderOwner);
    object->setUserPointer(&c);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.mIsTrigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (body != nullptr) {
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
        object->setActivationState(DISABLE_DEACTIVATION);
    } else if (!c.mIsTrigger) {
        // Solid statics sleep so that the world never refreshes their boxes; moves refresh them.
        object->setActivationState(ISLAND_SLEEPING);
    }
    c.PlaceObject(position, rotation);
    world->addCollisionObject(object, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    used = true;
    if (InFixedTree(c)) {
        fixedDirty = true;
        ++fixedArrivals;
        c.GetTransform().Watch();
        c.mWatching = true;
    } else {
        AddMoving(c);
    }
}

void PhysicsWorld::Impl::Unwatch(Collider& c) {
    if (c.mWatching) {
        c.mWatching = false;
        c.GetTransform().Unwatch();
    }
}

/// Contact points that Bullet keeps from step to step were found on the old shapes of the colliders
/// reshaped in place; they go, and the next step finds the points of the new shapes (or none, which
/// ends the contact with an exit).
void PhysicsWorld::Impl::ForgetStalePoints() {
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
            manifold->clearManifold();
        }
    }
    reshapedObjects.clear();
}

/// A new size, scale or centre for an attached collider: its own collision object takes the new shape
/// and place, a body's solid has its body updated; Bullet keeps its pairs and so its contacts.
void PhysicsWorld::Impl::Reshape(Collider& c) {
    if (c.mObject == nullptr && c.mBody == nullptr) {
        return;
    }
    const btCollisionShape* old = c.mShape;
    RebuildShapeIfNeeded(c);
    if (c.mObject == nullptr) {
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
    if (c.mBody != nullptr) {
        StoreOffset(c, *c.mBody, position, rotation);
        PlaceAttachedTriggers(*c.mBody);
    } else {
        c.PlaceObject(position, rotation);
    }
    world->updateSingleAabb(c.mObject);
    reshapedObjects.push_back(c.mObject);
    BoundsChanged(c);
}

void PhysicsWorld::Impl::MarkBody(Rigidbody& body) {
    if (std::find(pendingBodies.begin(), pendingBodies.end(), &body) == pendingBodies.end()) {
        pendingBodies.push_back(&body);
    }
    dirty = true;
}

void PhysicsWorld::Impl::MarkWheel(WheelCollider& wheel) {
    if (std::find(pendingWheels.begin(), pendingWheels.end(), &wheel) == pendingWheels.end()) {
        pendingWheels.push_back(&wheel);
    }
    dirty = true;
}

void PhysicsWorld::Impl::MarkReshape(Collider& c) {
    if (!c.mReshapePending) {
        c.mReshapePending = true;
        pendingReshapes.push_back(&c);
    }
    dirty = true;
}

void PhysicsWorld::Impl::MarkCollider(Collider& c) {
    if (std::find(pendingColliders.begin(), pendingColliders.end(), &c) == pendingColliders.end()) {
        pendingColliders.push_back(&c);
    }
    dirty = true;
}

int PhysicsWorld::BodyCount() const {
    return static_cast<int>(mImpl->bodies.size());
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(mImpl->colliders.size());
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    Impl& w = *mImpl;
    if (body.mInWorld) {
        return;
    }
    body.mInWorld = true;
    w.bodies.push_back(&body);
    w.MarkBody(body);
    for (Collider* c : body.GetGameObject().GetComponentsInChildren<Collider>()) {
        if (c->mInWorld) {
            w.MarkCollider(*c);
        }
    }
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
    std::vector<Collider*> attached = body.mSolids;
    attached.insert(attached.end(), body.mTriggers.begin(), body.mTriggers.end());
    for (Collider* c : attached) {
        w.Detach(*c);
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
    collider.mSerial = w.nextSerial++;
    w.colliders.push_back(&collider);
    w.MarkCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    Impl& w = *mImpl;
    if (!collider.mInWorld) {
        return;
    }
    collider.mInWorld = false;
    std::erase(w.colliders, &collider);
    std::erase(w.pendingColliders, &collider);
    if (collider.mReshapePending) {
        collider.mReshapePending = false;
        std::erase(w.pendingReshapes, &collider);
    }
    w.Forget(collider);
    w.Detach(collider);
    if (collider.mShape != nullptr) {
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
    std::erase(mImpl->wheels, &wheel);
    std::erase(mImpl->pendingWheels, &wheel);
    wheel.mBody = nullptr;
    wheel.mGrounded = false;
}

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

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider.mInWorld) {
        mImpl->Forget(collider);
        mImpl->MarkCollider(collider);
    }
}

void PhysicsWorld::ColliderReshaped(Collider& collider) {
    if (collider.mInWorld) {
        mImpl->MarkReshape(collider);
    }
}

} // namespace eng

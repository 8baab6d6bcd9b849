/*
 * Connects a collider to the physics world and answers world-space queries about its shape.
 * Enabling and disabling add and remove it, while changes to a collider in the world are passed on
 * to PhysicsWorld. Bounds and point tests first obtain the shape's frame through WorldFrame,
 * either from the collider's own object or from its slot in a body's compound.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
    // Leaves the world before the object and shape are freed, so that the world does not keep
    // using them.
    if (mInWorld) {
        PhysicsWorld::Instance().RemoveCollider(*this);
    }
    delete mObject;
    delete mShape;
}

void Collider::SetIsTrigger(bool trigger) {
    if (mIsTrigger == trigger) {
        return;
    }
    mIsTrigger = trigger;
    if (mInWorld) {
        PhysicsWorld::Instance().ColliderChanged(*this);
    }
}

void Collider::ShapeChanged() {
    // The flag is set even outside the world, so a change made there is not lost.
    mShapeDirty = true;
    CenterChanged();
}

void Collider::CenterChanged() {
    if (mInWorld) {
        PhysicsWorld::Instance().ColliderReshaped(*this);
    }
}

void Collider::OnEnable() {
    PhysicsWorld::Instance().AddCollider(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Instance().RemoveCollider(*this);
}

void Collider::PlaceObject(const Vector3& position, const Quaternion& rotation) {
    mFramePosition = position;
    mFrameRotation = rotation;
    mObject->setWorldTransform(ToBt(position, rotation));
}

bool Collider::WorldFrame(Vector3& position, Quaternion& rotation) const {
    // A collider with its own object uses the frame last stored by PlaceObject.
    if (mObject != nullptr) {
        position = mFramePosition;
        rotation = mFrameRotation;
        return true;
    }
    if (mBody == nullptr || mChildIndex < 0 || mChildIndex >= mBody->mCompound->getNumChildShapes()) {
        return false;
    }
    // The child transform is relative to the body, so the body's transform is applied on the left.
    const btTransform frame =
        mBody->mBody->getWorldTransform() * mBody->mCompound->getChildTransform(mChildIndex);
    position = FromBt(frame.getOrigin());
    rotation = FromBt(frame.getRotation());
    return true;
}

Bounds Collider::GetBounds() const {
    Vector3 position;
    Quaternion rotation;
    if (mShape == nullptr || !WorldFrame(position, rotation)) {
        return Bounds::Empty();
    }
    btVector3 lo;
    btVector3 hi;
    mShape->getAabb(ToBt(position, rotation), lo, hi);
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

bool Collider::ContainsPoint(const Vector3& worldPoint) const {
    Vector3 position;
    Quaternion rotation;
    if (mShape == nullptr || !WorldFrame(position, rotation)) {
        return false;
    }
    // Undoes the translation first, then the rotation, the reverse of how the shape was placed.
    return ContainsLocal(Quaternion::Inverse(rotation) * (worldPoint - position));
}

} // namespace eng

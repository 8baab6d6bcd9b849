#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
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
    mShapeDirty = true;
    if (mInWorld) {
        PhysicsWorld::Instance().ColliderChanged(*this);
    }
}

void Collider::OnEnable() {
    PhysicsWorld::Instance().AddCollider(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Instance().RemoveCollider(*this);
}

bool Collider::WorldFrame(Vector3& position, Quaternion& rotation) const {
    btTransform frame;
    if (mObject != nullptr) {
        frame = mObject->getWorldTransform();
    } else if (mBody != nullptr && mChildIndex >= 0 && mChildIndex < mBody->mCompound->getNumChildShapes()) {
        frame = mBody->mBody->getWorldTransform() * mBody->mCompound->getChildTransform(mChildIndex);
    } else {
        return false;
    }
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
    return ContainsLocal(Quaternion::Inverse(rotation) * (worldPoint - position));
}

} // namespace eng

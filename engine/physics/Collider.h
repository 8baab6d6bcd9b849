// Base of the solid and trigger shapes that put an object into the physics world.
#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <cstdint>

class btCollisionObject;
class btCollisionShape;

namespace eng {

class Rigidbody;

/// A shape on an object's layer. Static unless a Rigidbody sits on its object or a parent; a trigger
/// only reports overlaps. Disabling it (or its object) takes it out of the world and ends its contacts
/// without exit messages.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return mIsTrigger; }
    /// Turns the collider into a trigger volume or back into a solid; takes effect at the next step.
    void SetIsTrigger(bool trigger);
    /// The rigid body this collider moves with, or nullptr when it is static or out of the world.
    Rigidbody* AttachedRigidbody() const { return mBody; }
    /// World-space box around the shape as the physics world holds it; empty when out of the world.
    Bounds GetBounds() const;
    /// True when a world point lies inside the shape as the physics world holds it.
    bool ContainsPoint(const Vector3& worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Subclasses call this when a dimension changes; the shape is rebuilt in place at the next step, and
    /// contacts it still has go on.
    void ShapeChanged();
    /// Subclasses call this when the centre moves; the collider moves at the next step, its shape kept.
    void CenterChanged();
    /// Centre of the shape in the object's local space (scaled with the object).
    Vector3 mCenter;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    /// Builds the Bullet shape at the object's world scale; the collider owns the result.
    virtual btCollisionShape* BuildShape(const Vector3& scale) = 0;
    /// Ray against the built shape in its own rigid frame; false when it starts inside or misses.
    virtual bool RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance,
                              float& distance, Vector3& normal) const = 0;
    /// True when a sphere in the shape's own frame touches the built shape.
    virtual bool OverlapsSphereLocal(const Vector3& center, float radius) const = 0;
    /// True when a point in the shape's own frame is inside the built shape.
    virtual bool ContainsLocal(const Vector3& point) const = 0;
    /// Volume of the built shape, which weighs its centre in the body's centre of mass.
    virtual float Volume() const = 0;

    /// Where the shape's own frame is in the world, as the physics world holds it.
    bool WorldFrame(Vector3& position, Quaternion& rotation) const;
    /// Moves the collider's own collision object, keeping the frame at hand for queries.
    void PlaceObject(const Vector3& position, const Quaternion& rotation);

    btCollisionShape* mShape = nullptr;
    btCollisionObject* mObject = nullptr;
    Rigidbody* mBody = nullptr;
    int mChildIndex = -1;
    Vector3 mBuiltScale;
    Vector3 mOffsetPosition;
    Quaternion mOffsetRotation;
    Vector3 mFramePosition;
    Quaternion mFrameRotation;
    uint64_t mSeenVersion = 0;
    int mSeenLayer = 0;
    uint32_t mSerial = 0;
    bool mInWorld = false;
    bool mIsTrigger = false;
    bool mShapeDirty = true;
    /// Waiting in the world's list of colliders to reshape or move at the next flush.
    bool mReshapePending = false;
    /// Where the collider sits in the world's list of moving colliders, or -1.
    int mMovingSlot = -1;
    /// A static collider moved from code since it joined the world, so queries no longer treat it as fixed.
    bool mRestless = false;
    /// Its transform is watched: it sits in the fixed tree, where the sync looks only when a watched
    /// transform changed.
    bool mWatching = false;
};

} // namespace eng

// A solid or trigger capsule: a cylinder with round ends along one of the object's axes.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

/// A capsule `height` metres long end to end (at least 2 · radius), along the local X (0), Y (1) or
/// Z (2) axis, centred at `center`.
class CapsuleCollider : public Collider {
public:
    Vector3 Center() const { return mCenter; }
    void SetCenter(const Vector3& center);
    float Radius() const { return mRadius; }
    void SetRadius(float radius);
    float Height() const { return mHeight; }
    void SetHeight(float height);
    int Direction() const { return mDirection; }
    void SetDirection(int axis);

private:
    btCollisionShape* BuildShape(const Vector3& scale) override;
    bool RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                      Vector3& normal) const override;
    bool OverlapsSphereLocal(const Vector3& center, float radius) const override;
    bool ContainsLocal(const Vector3& point) const override;
    float Volume() const override;
    /// Distance from a local point to the capsule's core segment.
    float SegmentDistance(const Vector3& point) const;

    float mRadius = 0.5f;
    float mHeight = 2.0f;
    int mDirection = 1;
    float mScaledRadius = 0.5f;
    float mHalfSegment = 0.5f;
};

} // namespace eng

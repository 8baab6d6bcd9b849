// A solid or trigger sphere around a centre in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

/// A sphere of `radius` metres (scaled by the object's largest scale axis) centred at `center`.
class SphereCollider : public Collider {
public:
    Vector3 Center() const { return mCenter; }
    void SetCenter(const Vector3& center);
    float Radius() const { return mRadius; }
    void SetRadius(float radius);

private:
    btCollisionShape* BuildShape(const Vector3& scale) override;
    bool RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                      Vector3& normal) const override;
    bool OverlapsSphereLocal(const Vector3& center, float radius) const override;
    bool ContainsLocal(const Vector3& point) const override;
    float Volume() const override;

    float mRadius = 0.5f;
    float mScaledRadius = 0.5f;
};

} // namespace eng

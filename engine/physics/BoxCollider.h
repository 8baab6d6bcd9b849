// A solid or trigger box around a centre in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

/// A box of `size` metres (scaled by the object) centred at `center`.
class BoxCollider : public Collider {
public:
    Vector3 Center() const { return mCenter; }
    void SetCenter(const Vector3& center);
    Vector3 Size() const { return mSize; }
    void SetSize(const Vector3& size);

private:
    btCollisionShape* BuildShape(const Vector3& scale) override;
    bool RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                      Vector3& normal) const override;
    bool OverlapsSphereLocal(const Vector3& center, float radius) const override;
    bool ContainsLocal(const Vector3& point) const override;
    float Volume() const override;

    Vector3 mSize = Vector3::One();
    Vector3 mHalf = {0.5f, 0.5f, 0.5f};
};

} // namespace eng

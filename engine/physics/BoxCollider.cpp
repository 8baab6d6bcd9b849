/*
 * Stores a box's centre and size, builds its Bullet shape and answers ray, sphere and point
 * queries with its own arithmetic. The setters ignore an equal value, otherwise store it and
 * notify the base class. Queries and volume read the half extents, which change only in
 * BuildShape, so they match the last built shape and not a size set since. They work in the box's
 * own frame, centred on the origin.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletConvert.h"

#include <cmath>

namespace eng {

void BoxCollider::SetCenter(const Vector3& center) {
    if (center == mCenter) {
        return;
    }
    mCenter = center;
    CenterChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    if (size == mSize) {
        return;
    }
    mSize = size;
    ShapeChanged();
}

btCollisionShape* BoxCollider::BuildShape(const Vector3& scale) {
    // The absolute value keeps the half extents positive on a mirrored object: size 2 at scale -3
    // gives 3.
    mHalf = {std::fabs(mSize.x * scale.x) * 0.5f, std::fabs(mSize.y * scale.y) * 0.5f,
             std::fabs(mSize.z * scale.z) * 0.5f};
    auto* shape = new btBoxShape(ToBt(mHalf));
    // Bullet keeps the margin inside a box, so a thin box must not get one larger than itself.
    const float smallest = Mathf::Min(mHalf.x, Mathf::Min(mHalf.y, mHalf.z));
    shape->setMargin(Mathf::Min(0.04f, smallest * 0.5f));
    return shape;
}

bool BoxCollider::RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance,
                               float& distance, Vector3& normal) const {
    if (ContainsLocal(origin)) {
        return false;
    }
    // Slab test: each axis narrows the stretch [tNear, tFar] of the ray that lies inside the box.
    // From (-3, 0, 0) along +X with half extents 1, X gives 2 to 4, so the hit is at 2 with normal
    // -X.
    float tNear = 0.0f;
    float tFar = maxDistance;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float o = origin[i];
        const float d = direction[i];
        const float h = mHalf[i];
        // A ray parallel to this pair of faces would divide by nearly zero; it either misses
        // outright or is not limited by this axis.
        if (std::fabs(d) < 1e-12f) {
            if (o < -h || o > h) {
                return false;
            }
            continue;
        }
        float t0 = (-h - o) / d;
        float t1 = (h - o) / d;
        float faceSign = -1.0f;
        // Travelling towards the negative side, the ray enters through the positive face, so the
        // normal flips.
        if (t0 > t1) {
            std::swap(t0, t1);
            faceSign = 1.0f;
        }
        if (t0 > tNear) {
            tNear = t0;
            axis = i;
            sign = faceSign;
        }
        tFar = Mathf::Min(tFar, t1);
        if (tNear > tFar) {
            return false;
        }
    }
    // No entry plane lies ahead of the origin, as when the ray starts exactly on a face and points
    // inward.
    if (axis < 0) {
        return false;
    }
    distance = tNear;
    normal = Vector3::Zero();
    normal[axis] = sign;
    return true;
}

bool BoxCollider::OverlapsSphereLocal(const Vector3& center, float radius) const {
    const Vector3 closest{Mathf::Clamp(center.x, -mHalf.x, mHalf.x),
                          Mathf::Clamp(center.y, -mHalf.y, mHalf.y),
                          Mathf::Clamp(center.z, -mHalf.z, mHalf.z)};
    return (closest - center).SqrMagnitude() <= radius * radius;
}

bool BoxCollider::ContainsLocal(const Vector3& p) const {
    return std::fabs(p.x) < mHalf.x && std::fabs(p.y) < mHalf.y && std::fabs(p.z) < mHalf.z;
}

float BoxCollider::Volume() const {
    return 8.0f * mHalf.x * mHalf.y * mHalf.z;
}

} // namespace eng

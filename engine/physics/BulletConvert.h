// Conversions between the engine's math types and Bullet's; included only by the physics sources.
#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <btBulletDynamicsCommon.h>

namespace eng {

/// Engine vector to Bullet vector.
inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
/// Engine rotation to Bullet rotation (same component order and convention).
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
/// How far from the origin, on each axis, anything may be placed in the physics, in metres: far beyond the
/// city's edge, yet near enough that Bullet's bounding boxes and broadphase sums stay finite. A position
/// written from outside (a scenario, the registry, a page script) may be anything.
constexpr float cPhysicsReach = 100000.0f;
/// A position brought within the physics' reach; a coordinate that is not a number becomes 0.
inline btVector3 ToBtReachable(const Vector3& v) {
    const auto clamp = [](float c) {
        if (!(c == c)) {
            return 0.0f;
        }
        return c < -cPhysicsReach ? -cPhysicsReach : (c > cPhysicsReach ? cPhysicsReach : c);
    };
    return {clamp(v.x), clamp(v.y), clamp(v.z)};
}
/// A rigid placement from a position (brought within reach) and a rotation.
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBtReachable(position));
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

} // namespace eng

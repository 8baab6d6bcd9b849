// One point of a solid contact as a collision message reports it.
#pragma once

#include "engine/core/Vector3.h"

namespace eng {

class Collider;

/// A contact point; `normal` points from the other collider towards this one.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    /// Negative when the shapes overlap, in metres.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

} // namespace eng

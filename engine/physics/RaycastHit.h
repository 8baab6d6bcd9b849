// What a ray cast found: the point, the surface normal, the distance and the collider.
#pragma once

#include "engine/core/Vector3.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One ray hit. `transform` is the rigid body's transform when the collider has one, else the collider's.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// The collider's own object.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
};

} // namespace eng

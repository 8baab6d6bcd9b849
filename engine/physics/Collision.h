// The data of a collision message: the other side and the contact points.
#pragma once

#include "engine/physics/ContactPoint.h"

#include <vector>

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// Passed to OnCollisionEnter / Stay / Exit of the components on one side of a solid contact.
struct Collision {
    /// The collider that was hit on the other side.
    Collider* collider = nullptr;
    /// The other collider's rigid body, or nullptr when it is static.
    Rigidbody* rigidbody = nullptr;
    /// The other rigid body's object, or the other collider's own object when it has no body.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    /// Velocity of the other side relative to this one just before the step, in m/s.
    Vector3 relativeVelocity;
    /// Total impulse the solver applied at the contact points this step, in N·s.
    Vector3 impulse;
    /// The contact points; the first names this collider and the other one. Empty for exit messages.
    std::vector<ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

} // namespace eng

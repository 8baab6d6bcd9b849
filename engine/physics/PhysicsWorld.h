// The one physics world: Bullet's dynamics world, transform sync, contact messages and queries.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class WheelCollider;

/// Holds every enabled collider, rigid body and wheel of the active scene. The frame loop calls Step and
/// DispatchContacts once per fixed step and ApplyInterpolation once per frame; components add and remove
/// themselves as they are enabled and disabled, so the world empties itself when a scene unloads.
class PhysicsWorld {
public:
    /// The process-wide world (never destroyed, so that late scene teardown can still reach it).
    static PhysicsWorld& Instance();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step of dt seconds: moved transforms into bodies, wheels, simulation, dynamic bodies back
    /// into their transforms, and the contact changes gathered for DispatchContacts.
    void Step(float dt);
    /// Sends the trigger and collision messages of the last step, in a fixed order.
    void DispatchContacts();
    /// Places interpolating bodies' transforms between the last two steps (alpha 0..1) without touching
    /// the simulation; called once per frame after LateUpdate.
    void ApplyInterpolation(float alpha);
    /// Delivers OnTriggerEnter to both hierarchies as physics would for their first trigger/collider
    /// pair; false when either has no enabled collider.
    bool SimulateTriggerEnter(GameObject& a, GameObject& b);

    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);
    /// Whether two layers (0..31) touch; the matrix is symmetric and starts all true.
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    /// Layers that touch `layer`, as a mask.
    uint32_t CollisionMask(int layer) const;

    /// What a ray found among the fixed colliders (the city's static geometry), kept by a caller that
    /// casts the same ray again and again (a wheel of a car at rest): while the ray and the fixed
    /// colliders stay as they were, the next cast looks only among the moving colliders.
    struct FixedRayMemo {
        Vector3 origin;
        Vector3 direction;
        float maxDistance = 0.0f;
        uint32_t layerMask = 0;
        bool hitTriggers = false;
        /// The fixed colliders' tree the answer came from; none yet.
        uint64_t fixedTreeBuild = ~uint64_t{0};
        bool found = false;
        RaycastHit hit;
    };

    /// Closest hit along a ray; `ignore` leaves one body's colliders out (wheels use it). With `memo`
    /// the answer is the same, reusing and then keeping the fixed colliders' part in it.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                 bool hitTriggers, RaycastHit* hit, const Rigidbody* ignore = nullptr,
                 FixedRayMemo* memo = nullptr);
    /// Every hit along a ray, nearest first, into `hits` (cleared first).
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                    bool hitTriggers, std::vector<RaycastHit>& hits);
    /// Every collider touching a sphere into `found` (cleared first), in the world's stable order.
    void OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                       std::vector<Collider*>& found);

    /// Counts of what is in the world (for tests and the console).
    int BodyCount() const;
    int ColliderCount() const;

    /// How often the world had to rebuild something since the process started (for tests and benchmarks).
    struct Stats {
        /// Bodies taken out of Bullet and put back: their kinematic, collision-detection or layer state
        /// changed. Colliders coming, going or changing size on a body update it in place.
        uint64_t bodyReAdds = 0;
        /// Bullet shapes built for colliders (a collider arriving, or a real change of its size or scale).
        uint64_t shapeBuilds = 0;
        /// Full rebuilds of Bullet's broadphase trees, which follow only a bulk arrival such as a scene load.
        uint64_t broadphaseRebuilds = 0;
        /// Full builds of the query tree of colliders that never move (a fixed collider came, went or
        /// changed).
        uint64_t fixedTreeBuilds = 0;
        /// Full builds of the query tree of moving colliders; between them its boxes are refitted.
        uint64_t movingTreeBuilds = 0;
    };
    const Stats& GetStats() const;

    /// Called by the components as they are enabled, disabled or changed.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    /// A body's kinematic or collision-detection state changed; re-added at the next step, with its triggers
    /// too when `withTriggers`.
    void BodyChanged(Rigidbody& body, bool withTriggers);
    /// A collider's trigger state changed; taken out and attached again at the next step.
    void ColliderChanged(Collider& collider);
    /// A collider's size, scale or centre changed; updated in place at the next step, keeping its contacts.
    void ColliderReshaped(Collider& collider);
    /// Drops every contact of a body's colliders without messages (detect-collisions turned off).
    void ForgetContacts(Rigidbody& body);

private:
    PhysicsWorld();
    ~PhysicsWorld();
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace eng

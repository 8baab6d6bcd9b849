// A simulated body: mass, damping, gravity, forces and the colliders on its object and children.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

class btCompoundShape;
class btRigidBody;

namespace eng {

class Collider;
class WheelCollider;

/// How AddForce and its relatives change the body's motion.
enum class ForceMode {
    /// Newtons, spread over the next step (uses mass).
    Force,
    /// m/s², spread over the next step (ignores mass).
    Acceleration,
    /// N·s, at once (uses mass).
    Impulse,
    /// m/s, at once (ignores mass).
    VelocityChange,
};

/// How the rendered transform follows the body between fixed steps.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

/// Discrete steps, or swept tests against tunnelling for fast bodies.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

/// Axes the solver may not move or turn the body along (world axes).
enum RigidbodyConstraints : uint32_t {
    ConstraintsNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

/// A rigid body on its object. Every setter takes effect by the next fixed step. A kinematic body is
/// moved by its transform and pushes dynamic bodies (a move of less than 5 m in one step is driven at
/// the matching velocity, a longer one is a teleport); a dynamic one is moved by the simulation, which
/// writes its pose back to the transform after each step. Writing the transform from code moves the
/// body at the next step whatever its kind; a dynamic body keeps its velocity.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Mass in kilograms (default 1).
    float Mass() const { return mMass; }
    void SetMass(float mass);
    /// Linear damping per second: each step velocity is divided by (1 + drag · dt).
    float Drag() const { return mDrag; }
    void SetDrag(float drag) { mDrag = drag < 0.0f ? 0.0f : drag; }
    /// Angular damping per second, applied like Drag (default 0.05).
    float AngularDrag() const { return mAngularDrag; }
    void SetAngularDrag(float drag) { mAngularDrag = drag < 0.0f ? 0.0f : drag; }
    bool UseGravity() const { return mUseGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return mKinematic; }
    void SetIsKinematic(bool kinematic);
    /// Off: the body's colliders touch nothing and its contacts end without exit messages.
    bool DetectCollisions() const { return mDetectCollisions; }
    void SetDetectCollisions(bool detect);
    RigidbodyInterpolation Interpolation() const { return mInterpolation; }
    void SetInterpolation(RigidbodyInterpolation mode) { mInterpolation = mode; }
    CollisionDetectionMode DetectionMode() const { return mDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    uint32_t Constraints() const { return mConstraints; }
    void SetConstraints(uint32_t constraints);
    /// True when all three rotation axes are frozen.
    bool IsRotationFrozen() const { return (mConstraints & FreezeRotation) == FreezeRotation; }
    void SetFreezeRotation(bool freeze);

    /// Centre of mass in the object's local space; by default the volume-weighted centre of the colliders.
    Vector3 CenterOfMass() const { return mCenterOfMass; }
    void SetCenterOfMass(const Vector3& local);
    /// Goes back to the centre computed from the colliders.
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;

    /// Linear velocity in m/s, world space.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// Angular velocity in radians per second, world space.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    /// Cap on the angular speed in rad/s (default 7).
    float MaxAngularVelocity() const { return mMaxAngularVelocity; }
    void SetMaxAngularVelocity(float maxSpeed) { mMaxAngularVelocity = maxSpeed; }
    /// Velocity of a world point fixed to the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

    /// The object's pose as the next step starts from it: what code wrote to the transform since the last
    /// step, otherwise the simulated pose (the transform may show an interpolated one).
    Vector3 Position() const;
    Quaternion Rotation() const;
    /// Teleports the body and its transform now; a pose code wrote to the transform since the last step
    /// keeps its other half.
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    /// Kinematic bodies travel to the pose during the next step, pushing what is in the way.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// A force along the body's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// A force at a world point, which also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// Torque in world axes (N·m for Force and Impulse; rad/s² and rad/s for the mass-free modes).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A push away from `position`, fading linearly to zero at `radius` from the body's nearest point
    /// (no fading when radius is 0). The push comes from `upwardsModifier` metres below the position,
    /// which lifts the body.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    /// Friction of every surface; a touching pair grips with its square (0.6).
    static const float cSurfaceFriction;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class WheelCollider;

    /// Rebuilds the compound shape, centre of mass and inertia from the attached solid colliders.
    void RebuildShape();
    /// Mass, inertia, kinematic flags, gravity, constraints and CCD onto the Bullet body.
    void ApplyBodySettings();
    /// Where the Bullet body must be for an object pose.
    void PlaceBody(const Vector3& position, const Quaternion& rotation, bool keepKinematicVelocity);
    /// The object pose matching the Bullet body.
    void ObjectPose(Vector3& position, Quaternion& rotation) const;
    /// True when code wrote the transform after the last step took or wrote the body's pose.
    bool MovedByCodeSinceStep() const;
    /// The pose the next step starts from: the transform's when code moved it (or before the body is in
    /// Bullet), otherwise the simulated one.
    void CurrentPose(Vector3& position, Quaternion& rotation) const;
    /// Puts the body and its transform at a pose now.
    void Teleport(const Vector3& position, const Quaternion& rotation);
    float EffectiveMass() const { return mKinematic ? 0.0f : mMass; }

    btRigidBody* mBody = nullptr;
    btCompoundShape* mCompound = nullptr;
    std::vector<Collider*> mSolids;
    std::vector<Collider*> mTriggers;
    Vector3 mCenterOfMass;
    Vector3 mPrevPosition;
    Quaternion mPrevRotation;
    Vector3 mCurPosition;
    Quaternion mCurRotation;
    Vector3 mVelocityBeforeStep;
    Vector3 mGravityApplied;
    float mMass = 1.0f;
    float mDrag = 0.0f;
    float mAngularDrag = 0.05f;
    /// The drags and step the damping below was worked out for (a step of 0: not yet).
    float mDampedDrag = 0.0f;
    float mDampedAngularDrag = 0.0f;
    float mDampedStep = 0.0f;
    float mLinearDamping = 0.0f;
    float mAngularDamping = 0.0f;
    float mMaxAngularVelocity = 7.0f;
    float mSweepRadius = 0.0f;
    Vector3 mCenterBeforeStep;
    uint64_t mSeenVersion = 0;
    uint32_t mConstraints = ConstraintsNone;
    uint32_t mLayerBits = 0;
    int mGroundedWheels = 0;
    RigidbodyInterpolation mInterpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode mDetectionMode = CollisionDetectionMode::Discrete;
    bool mUseGravity = true;
    bool mKinematic = false;
    bool mDetectCollisions = true;
    bool mCenterOfMassSet = false;
    bool mInWorld = false;
    bool mAdded = false;
    /// What Bullet was told when the body was added: a change of either needs the body re-added.
    bool mAddedDynamic = false;
    bool mAddedDetecting = false;
    uint32_t mAddedLayerBits = 0;
    bool mMovedByCode = false;
    bool mAwakeLastStep = false;
};

} // namespace eng

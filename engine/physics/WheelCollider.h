// A ray-suspension wheel: spring and damper, tyre grip, drive and brake torque, steering.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

namespace eng {

class Rigidbody;

/// A wheel of the rigid body on its object or a parent. Each fixed step it casts a ray of
/// suspensionDistance + radius down its own -Y from its centre, pushes the body up with the spring and
/// damper, and grips the ground along its forward (+Z turned by the steer angle) and sideways axes,
/// sliding when the demanded force exceeds the grip. All units are SI; angles in degrees.
class WheelCollider : public Component {
public:
    Vector3 Center() const { return mCenter; }
    void SetCenter(const Vector3& center) { mCenter = center; }
    float Radius() const { return mRadius; }
    void SetRadius(float radius) { mRadius = Mathf::Max(radius, 0.01f); }
    /// Travel of the suspension in metres.
    float SuspensionDistance() const { return mSuspensionDistance; }
    void SetSuspensionDistance(float distance) { mSuspensionDistance = Mathf::Max(distance, 0.0f); }
    const JointSpring& SuspensionSpring() const { return mSpring; }
    void SetSuspensionSpring(const JointSpring& spring) { mSpring = spring; }
    const WheelFrictionCurve& ForwardFriction() const { return mForwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& curve) { mForwardFriction = curve; }
    const WheelFrictionCurve& SidewaysFriction() const { return mSidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve) { mSidewaysFriction = curve; }
    /// Mass of the wheel in kg (its spin inertia).
    float WheelMass() const { return mMass; }
    void SetWheelMass(float mass) { mMass = Mathf::Max(mass, 0.1f); }
    float WheelDampingRate() const { return mDampingRate; }
    void SetWheelDampingRate(float rate) { mDampingRate = Mathf::Max(rate, 0.0f); }
    /// Height above the ground contact at which the tyre forces act (lower rolls the body less).
    float ForceAppPointDistance() const { return mForceAppPointDistance; }
    void SetForceAppPointDistance(float distance) { mForceAppPointDistance = distance; }
    /// Drive torque in N·m (negative drives backwards).
    float MotorTorque() const { return mMotorTorque; }
    void SetMotorTorque(float torque) { mMotorTorque = torque; }
    /// Brake torque in N·m (not negative).
    float BrakeTorque() const { return mBrakeTorque; }
    void SetBrakeTorque(float torque) { mBrakeTorque = Mathf::Max(torque, 0.0f); }
    /// Steer angle in degrees about the wheel's up axis (positive turns right).
    float SteerAngle() const { return mSteerAngle; }
    void SetSteerAngle(float degrees) { mSteerAngle = degrees; }

    /// True when the suspension ray touched the ground in the last step.
    bool IsGrounded() const { return mGrounded && mBody != nullptr; }
    /// The last ground contact; false (hit untouched) when airborne.
    bool GetGroundHit(WheelHit& hit) const;
    /// Where the wheel mesh goes: the hub on the suspension, turned by steer and spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    /// Spin in revolutions per minute.
    float Rpm() const { return mOmega * 60.0f / (2.0f * Mathf::PI); }
    /// The body this wheel pushes, or nullptr.
    Rigidbody* AttachedRigidbody() const { return mBody; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    /// Casts the suspension ray from the body's simulated pose (its object's, as `ObjectPose` gives it).
    void CastSuspension(const Vector3& bodyPosition, const Quaternion& bodyRotation);
    /// Applies spring, damper and tyre forces for one step of dt seconds; `grounded` wheels share the body.
    void ApplyForces(float dt, int grounded);
    void SpinFreely(float dt);

    Vector3 mCenter;
    float mRadius = 0.5f;
    float mSuspensionDistance = 0.3f;
    JointSpring mSpring;
    WheelFrictionCurve mForwardFriction;
    WheelFrictionCurve mSidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float mMass = 20.0f;
    float mDampingRate = 0.25f;
    float mForceAppPointDistance = 0.0f;
    float mMotorTorque = 0.0f;
    float mBrakeTorque = 0.0f;
    float mSteerAngle = 0.0f;

    Rigidbody* mBody = nullptr;
    WheelHit mHit;
    Vector3 mAnchor;
    Quaternion mFrame;
    float mHitDistance = 0.0f;
    float mHubDistance = 0.0f;
    float mOmega = 0.0f;
    float mSpinAngle = 0.0f;
    float mLastSteer = 0.0f;
    bool mGrounded = false;
    /// The suspension ray's answer among the fixed colliders, for the next step's same ray.
    PhysicsWorld::FixedRayMemo mGroundMemo;
};

} // namespace eng

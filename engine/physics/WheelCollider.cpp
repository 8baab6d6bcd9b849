/*
 * Simulates a vehicle wheel as a ray and a set of forces instead of a rolling shape.
 * CastSuspension must come first in a step: it stores the wheel's frame, anchor, hub distance and
 * contact, which ApplyForces then turns into suspension and tyre forces on the Bullet body.
 * ApplyForces also integrates the spin and completes the contact with load, directions and slips.
 * The pose and contact queries only read this stored state, so they answer for the latest step.
 * Both step methods dereference mBody, so it must be set before they run.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace eng {

namespace {
/// Rolling resistance as a fraction of the wheel's load.
constexpr float cRollingResistance = 0.015f;
} // namespace

void WheelCollider::OnEnable() {
    PhysicsWorld::Instance().AddWheel(*this);
}

void WheelCollider::OnDisable() {
    PhysicsWorld::Instance().RemoveWheel(*this);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!IsGrounded()) {
        return false;
    }
    hit = mHit;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = GetTransform();
    const Quaternion frame = t.Rotation();
    // The hub hangs at full travel when airborne. On the ground the distance is clamped because a
    // hit closer than the radius makes it negative, which would lift the drawn wheel above its
    // anchor.
    const float hub = mGrounded && mBody != nullptr ? Mathf::Clamp(mHubDistance, 0.0f, mSuspensionDistance)
                                                    : mSuspensionDistance;
    position = t.TransformPoint(mCenter) - frame * Vector3::Up() * hub;
    rotation = frame * Quaternion::AngleAxis(mSteerAngle, Vector3::Up()) *
               Quaternion::AngleAxis(mSpinAngle, Vector3::Right());
}

void WheelCollider::CastSuspension(const Vector3& bodyPosition, const Quaternion& bodyRotation) {
    // The wheel's place on the body comes from the transforms, which move together.
    const Transform& bt = mBody->GetTransform();
    const Transform& wt = GetTransform();
    const Quaternion toLocal = Quaternion::Inverse(bt.Rotation());
    // Taking the wheel's offset relative to the body's transform and reapplying it to the
    // simulated pose keeps the ray in step with the physics even where the two poses differ.
    const Vector3 local = toLocal * (wt.TransformPoint(mCenter) - bt.Position());
    mFrame = (bodyRotation * (toLocal * wt.Rotation())).Normalized();
    mAnchor = bodyPosition + bodyRotation * local;
    const Vector3 down = mFrame * Vector3::Down();
    RaycastHit hit;
    PhysicsWorld& world = PhysicsWorld::Instance();
    // A car at rest casts the same rays step after step; the memo spares the walk through the city's
    // static geometry (the road mesh's triangles above all) while nothing there changes.
    mGrounded = world.Raycast(mAnchor, down, mSuspensionDistance + mRadius,
                              world.CollisionMask(GetGameObject().Layer()), false, &hit, mBody, &mGroundMemo);
    if (mGrounded) {
        mHitDistance = hit.distance;
        // With radius 0.5 and travel 0.3 the ray is 0.8 long; a hit at 0.7 puts the hub 0.2 below
        // the anchor, leaving 0.1 of compression.
        mHubDistance = hit.distance - mRadius;
        mHit.point = hit.point;
        mHit.normal = hit.normal;
        mHit.collider = hit.collider;
    } else {
        mHubDistance = mSuspensionDistance;
        // Resetting the whole contact also drops the collider pointer and the old load and slips.
        mHit = WheelHit{};
    }
}

void WheelCollider::SpinFreely(float dt) {
    const float inertia = 0.5f * mMass * mRadius * mRadius;
    mOmega += mMotorTorque / inertia * dt;
    const float brake = (mBrakeTorque + mDampingRate) / inertia * dt;
    // Brake and damping take off a fixed amount of spin per step and stop at zero, so they cannot
    // reverse the wheel. With inertia 2.5, torques totalling 100.25 and dt 0.02 the amount is
    // 0.802 rad/s: a spin of 3 falls to 2.198, one of 0.5 becomes 0.
    mOmega = std::fabs(mOmega) <= brake ? 0.0f : mOmega - Mathf::Sign(mOmega) * brake;
}

void WheelCollider::ApplyForces(float dt, int grounded) {
    btRigidBody& body = *mBody->mBody;
    // Forces do not wake a sleeping body, so this must precede the isActive test. Only a change of
    // steer counts; a held angle lets a parked car sleep.
    if (mMotorTorque != 0.0f || mSteerAngle != mLastSteer) {
        body.activate(true);
    }
    mLastSteer = mSteerAngle;
    if (!mGrounded || !body.isActive()) {
        if (!mGrounded) {
            SpinFreely(dt);
            mSpinAngle = Mathf::Repeat(mSpinAngle + mOmega * dt * Mathf::Rad2Deg, 360.0f);
        }
        return;
    }
    const btVector3 com = body.getCenterOfMassPosition();
    const Vector3 up = mFrame * Vector3::Up();
    Vector3 groundVelocity;
    if (Rigidbody* ground = mHit.collider != nullptr ? mHit.collider->AttachedRigidbody() : nullptr) {
        groundVelocity = ground->GetPointVelocity(mHit.point);
    }

    // Suspension: spring about the target point of the travel, damper on the closing speed.
    const float compression = mSuspensionDistance - mHubDistance;
    // Bullet takes points relative to the centre of mass. Subtracting the ground's velocity lets a
    // wheel rest on a moving body without being dragged against it.
    const Vector3 anchorVelocity = FromBt(body.getVelocityInLocalPoint(ToBt(mAnchor) - com)) - groundVelocity;
    const float closing = -Vector3::Dot(anchorVelocity, up);
    float load = mSpring.spring * (compression - mSpring.targetPosition * mSuspensionDistance) +
                 mSpring.damper * closing;
    // The ground can push but not pull, so a fast rebound gives zero load instead of a negative
    // one.
    load = Mathf::Max(load, 0.0f);
    body.applyForce(ToBt(up * load), ToBt(mAnchor) - com);
    mHit.force = load;

    // Tyre: the forces that would stop the contact point sliding, shared among the grounded wheels and
    // limited by the grip of the load.
    const Vector3 n = mHit.normal;
    Vector3 forward = mFrame * (Quaternion::AngleAxis(mSteerAngle, Vector3::Up()) * Vector3::Forward());
    forward = (forward - n * Vector3::Dot(forward, n)).Normalized();
    const Vector3 sideways = Vector3::Cross(n, forward);
    const btVector3 contact = ToBt(mHit.point);
    const Vector3 pointVelocity = FromBt(body.getVelocityInLocalPoint(contact - com)) - groundVelocity;
    const float vForward = Vector3::Dot(pointVelocity, forward);
    const float vSideways = Vector3::Dot(pointVelocity, sideways);
    const float share = 1.0f / static_cast<float>(grounded > 0 ? grounded : 1);
    // The inverse of the impulse denominator is the effective mass at the contact along that axis,
    // with the body's rotation included.
    const float massForward = 1.0f / body.computeImpulseDenominator(contact, ToBt(forward));
    const float massSideways = 1.0f / body.computeImpulseDenominator(contact, ToBt(sideways));

    // This force would cancel the side slip in exactly one step; dividing by the grounded wheels
    // keeps them from correcting it several times over together.
    const float lateral = -vSideways * massSideways / dt * share;
    const float drive = mMotorTorque / mRadius;
    const float stop = -vForward * massForward / dt * share;
    const float brakeLimit = mBrakeTorque / mRadius + cRollingResistance * load;
    // Braking never exceeds what stops the wheel's share of the motion, so it holds a car still
    // without driving it backwards.
    const float braking = Mathf::Clamp(stop, -brakeLimit, brakeLimit);
    const float longitudinal = drive + braking;

    const float gripForward = mForwardFriction.extremumValue * mForwardFriction.stiffness * load;
    const float gripSideways = mSidewaysFriction.extremumValue * mSidewaysFriction.stiffness * load;
    const float useForward = gripForward > 0.0f ? longitudinal / gripForward : 0.0f;
    const float useSideways = gripSideways > 0.0f ? lateral / gripSideways : 0.0f;
    // Both directions draw on one elliptical grip budget: uses of 0.6 and 0.8 reach exactly 1, the
    // limit.
    const float demand = std::sqrt(useForward * useForward + useSideways * useSideways);
    float scale = 1.0f;
    if (gripForward <= 0.0f || gripSideways <= 0.0f) {
        scale = 0.0f;
    } else if (demand > 1.0f) {
        // Past the peak the tyre slides and holds less, down to the sliding value.
        const float slideForward =
            mForwardFriction.asymptoteValue / Mathf::Max(mForwardFriction.extremumValue, 1e-4f);
        const float slideSideways =
            mSidewaysFriction.asymptoteValue / Mathf::Max(mSidewaysFriction.extremumValue, 1e-4f);
        const float sliding = Mathf::Lerp(1.0f, 0.5f * (slideForward + slideSideways), demand - 1.0f);
        // Dividing by demand brings the force back to the limit before the sliding loss applies.
        // With default curves and demand 1.5, sliding is 0.8125 and the scale about 0.54.
        scale = sliding / demand;
    }
    const float appliedForward = longitudinal * scale;
    const float appliedSideways = lateral * scale;
    const Vector3 force = forward * appliedForward + sideways * appliedSideways;
    const Vector3 at = mHit.point + up * mForceAppPointDistance;
    body.applyForce(ToBt(force), ToBt(at) - com);

    // Spin: rolling with the ground, locked by a brake that beats the grip, spun up by a motor that does.
    const float rolling = vForward / mRadius;
    const bool sliding = demand > 1.0f;
    if (sliding && mBrakeTorque > std::fabs(mMotorTorque) && std::fabs(stop) > brakeLimit) {
        mOmega = 0.0f;
    } else if (sliding && std::fabs(drive) > std::fabs(braking)) {
        const float inertia = 0.5f * mMass * mRadius * mRadius;
        // Torque the ground did not take up goes into spin, kept within 200 rad/s of the rolling
        // speed.
        const float spare = mMotorTorque - appliedForward * mRadius;
        mOmega = rolling + Mathf::Clamp((mOmega - rolling) + spare / inertia * dt, -200.0f, 200.0f);
    } else {
        mOmega = rolling;
    }
    mSpinAngle = Mathf::Repeat(mSpinAngle + mOmega * dt * Mathf::Rad2Deg, 360.0f);
    mHit.forwardDir = forward;
    mHit.sidewaysDir = sideways;
    mHit.forwardSlip = mOmega * mRadius - vForward;
    mHit.sidewaysSlip = vSideways;
}

} // namespace eng

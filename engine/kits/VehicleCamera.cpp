/*
 * Places the camera once a frame from the target's pose. Heading and height are kept between
 * frames and eased towards the car, while the distance behind it is fixed. The frame update and
 * the snap both go through one routine, and a placed flag decides which way it runs: the first
 * frame with a target, and the first after the target was lost, jumps straight into position. A
 * shake only stores a strength, which the same routine spends frame by frame.
 */
#include "engine/kits/VehicleCamera.h"

#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

#include <cmath>

namespace eng {

namespace {
/// Below this speed the camera keeps its look point on the car.
constexpr float cMinLookSpeed = 1.0f;
} // namespace

void VehicleCamera::SnapToTarget() {
    Follow(0.0f, true);
}

void VehicleCamera::Shake(float strength) {
    mShake = Mathf::Max(mShake, Mathf::Clamp01(strength));
}

void VehicleCamera::LateUpdate() {
    Follow(Time::DeltaTime(), !mPlaced);
}

void VehicleCamera::RegisterValues() {
    Registry& registry = Registry::Instance();
    registry.Field("VehicleCamera", "LookYaw", &VehicleCamera::LookYaw);
    registry.Field("VehicleCamera", "Distance", &VehicleCamera::Distance);
    registry.Field("VehicleCamera", "Height", &VehicleCamera::Height);
}

void VehicleCamera::Follow(float dt, bool snap) {
    const Transform* target = Target.Get();
    // Clearing mPlaced makes the next target found start with a snap instead of a long glide from
    // the old place.
    if (target == nullptr) {
        mPlaced = false;
        return;
    }
    const Vector3 carPosition = target->Position();
    const Vector3 forward = target->Forward();
    const float carYaw = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
    const float wantedHeight = carPosition.y + Height;
    Vector3 velocity;
    // A snap leaves the velocity at zero, so a teleport is not taken for a burst of speed; the dt
    // test also keeps a zero-length frame from dividing by zero.
    if (!snap && dt > 0.0f) {
        velocity = (carPosition - mLastTargetPosition) / dt;
    }
    mLastTargetPosition = carPosition;
    if (snap) {
        mYaw = carYaw;
        mHeight = wantedHeight;
        mPlaced = true;
    } else {
        // Each frame closes a share of the remaining gap: with damping 3 and a 0.02 s frame, 6
        // percent of it.
        mYaw = Mathf::LerpAngle(mYaw, carYaw, RotationDamping * dt);
        mHeight = Mathf::Lerp(mHeight, wantedHeight, HeightDamping * dt);
    }
    // LookYaw is added after the damping and not stored in mYaw, so turning the view acts at once
    // and leaves the followed heading alone.
    const Vector3 behind = Quaternion::Euler(0.0f, mYaw + LookYaw, 0.0f) * Vector3::Back();
    Vector3 position = carPosition + behind * Distance;
    position.y = mHeight;
    if (mShake > 0.0f) {
        // Three incommensurate wobbles read as a jolt rather than a sway.
        mShakePhase += dt;
        const float reach = cShakeReach * mShake;
        position += Vector3(std::sin(mShakePhase * 61.0f), std::sin(mShakePhase * 47.0f + 1.3f),
                            std::sin(mShakePhase * 53.0f + 2.1f)) *
                    reach;
        // The strength falls linearly: a shake of 1 lasts 0.5 s, one of 0.5 lasts 0.25 s. The
        // wobble goes into the local position only, so mHeight does not drift.
        mShake = Mathf::Max(0.0f, mShake - dt / cShakeTime);
    }
    Transform& self = GetTransform();
    self.SetPosition(position);

    Vector3 look = carPosition + Vector3::Up() * LookHeight;
    Vector3 flatVelocity(velocity.x, 0.0f, velocity.z);
    const float speed = flatVelocity.Magnitude();
    // The look point leads only when the car moves forwards; in reverse it stays on the car. At 20
    // m/s the lead is 2.4 m, and the 4 m cap is reached at about 33 m/s.
    if (speed > cMinLookSpeed && Vector3::Dot(flatVelocity, forward) > 0.0f) {
        look += flatVelocity.Normalized() * Mathf::Min(speed * LookAhead, MaxLookAhead);
    }
    self.LookAt(look);
}

} // namespace eng

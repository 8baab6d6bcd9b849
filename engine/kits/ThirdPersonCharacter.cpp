/*
 * Moves a character by writing its rigid body's rotation and velocity directly. Each Move checks
 * the ground, turns, settles the stance, works out the velocity and then reports to the animator,
 * in that order because each stage reads what the earlier ones decided. mCheckDistance carries
 * over between steps and tells the next ground ray how far to reach. LateUpdate measures the
 * animator's root motion, which a later Move may use as horizontal velocity.
 */
#include "engine/kits/ThirdPersonCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {
/// The ground ray starts this far above the feet, inside the capsule, so it never reports the capsule.
constexpr float cRayLift = 0.1f;
/// While rising after a jump the ray is this short, so that the take-off is not read as landing.
constexpr float cAirborneCheck = 0.01f;
/// Below this push (of 1) the character does not turn.
constexpr float cTurnThreshold = 0.05f;
/// Fraction of the wanted horizontal velocity reached per second while airborne.
constexpr float cAirControl = 2.0f;
} // namespace

void ThirdPersonCharacter::Awake() {
    mBody = GetComponent<Rigidbody>();
    mCapsule = GetComponent<CapsuleCollider>();
    mAnimator = GetComponentInChildren<Animator>(true);
    if (mBody != nullptr) {
        // The character turns itself; contacts must never tip it over.
        mBody->SetFreezeRotation(true);
    }
    if (mCapsule != nullptr) {
        // Both stances are scaled from these stored sizes, so repeated crouching does not shrink
        // the capsule step by step.
        mStandingHeight = mCapsule->Height();
        mStandingCenter = mCapsule->Center();
    }
    mCheckDistance = GroundCheckDistance;
}

void ThirdPersonCharacter::Move(Vector3 move, bool crouch, bool jump) {
    if (mBody == nullptr) {
        return;
    }
    const float dt = Time::FixedDeltaTime();
    if (move.SqrMagnitude() > 1.0f) {
        move = move.Normalized();
    }
    CheckGround();
    const Vector3 direction(move.x, 0.0f, move.z);
    const float push = Mathf::Min(direction.Magnitude(), 1.0f);

    if (push > cTurnThreshold) {
        const Quaternion facing = Quaternion::LookRotation(direction.Normalized());
        // The turning rate grows with the push: at the defaults, half a push gives 450 degrees per
        // second.
        const float rate = Mathf::Lerp(StationaryTurnSpeed, MovingTurnSpeed, push);
        mBody->SetRotation(Quaternion::RotateTowards(mBody->Rotation(), facing, rate * dt));
    }

    ApplyStance(crouch);

    // Starting from the body's own velocity keeps its vertical part, so walking does not cancel a
    // fall.
    Vector3 velocity = mBody->Velocity();
    Vector3 wanted = direction * MoveSpeed;
    if (mCrouching) {
        wanted *= 0.5f;
    }
    // This comes after the crouch halving, so the clip's own speed is used unscaled.
    if (AnimationDrivesVelocity && AnimationDrivesVelocity()) {
        wanted = Vector3(mRootVelocity.x, 0.0f, mRootVelocity.z);
    }
    bool jumped = false;
    if (mGrounded) {
        velocity.x = wanted.x;
        velocity.z = wanted.z;
        if (jump && !mCrouching) {
            velocity.y = JumpPower;
            // Cleared at once so that the animator sees the take-off in this same step rather than
            // after the next ground check.
            mGrounded = false;
            mCheckDistance = cAirborneCheck;
            jumped = true;
            ++mJumpCount;
        }
    } else {
        // A step of 0.02 s gives a blend of 0.04, so the character closes 4% of the gap to the
        // wanted velocity and keeps most of its momentum.
        const float blend = Mathf::Clamp01(cAirControl * dt);
        velocity.x = Mathf::Lerp(velocity.x, wanted.x, blend);
        velocity.z = Mathf::Lerp(velocity.z, wanted.z, blend);
        if (mBody->UseGravity()) {
            // The body already receives the world's gravity once, so only the excess is added: 0.6
            // of it at the default multiplier of 1.6.
            mBody->AddForce(Physics::Gravity() * (GravityMultiplier - 1.0f), ForceMode::Acceleration);
        }
        // The full reach returns once the character falls, so landing is noticed slightly before
        // the feet touch.
        mCheckDistance = velocity.y < 0.0f ? GroundCheckDistance : cAirborneCheck;
    }
    mBody->SetVelocity(velocity);
    UpdateAnimator(push, jumped);
}

void ThirdPersonCharacter::CheckGround() {
    if (SkipGroundCheck && SkipGroundCheck()) {
        mGrounded = true;
        mGroundNormal = Vector3::Up();
        return;
    }
    const Vector3 origin = mBody->Position() + Vector3::Up() * cRayLift;
    RaycastHit hit;
    // The ray reaches 0.4 m at the default check distance, which is 0.3 m below the feet, but only
    // 0.11 m while rising.
    if (Physics::Raycast(origin, Vector3::Down(), hit, cRayLift + mCheckDistance,
                         Physics::cDefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
        mGrounded = true;
        mGroundNormal = hit.normal;
        mCheckDistance = GroundCheckDistance;
    } else {
        mGrounded = false;
        mGroundNormal = Vector3::Up();
    }
}

void ThirdPersonCharacter::ApplyStance(bool crouch) {
    if (crouch == mCrouching) {
        return;
    }
    if (!crouch && mCapsule != nullptr) {
        // Stand up only where the head has room.
        const float radius = mCapsule->Radius();
        const float crouched = mStandingHeight * CrouchHeightScale;
        const Vector3 head = mBody->Position() + Vector3::Up() * (crouched - radius);
        // For a height of 2 and a scale of 0.6, the ray starts one radius below 1.2 and ends at
        // exactly 2, the top of the standing capsule. If it hits something, mCrouching stays set
        // and the next Move with crouch false tries again.
        if (Physics::Raycast(head, Vector3::Up(), mStandingHeight - crouched + radius,
                             Physics::cDefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
            return;
        }
    }
    mCrouching = crouch;
    if (mCapsule != nullptr) {
        const float scale = crouch ? CrouchHeightScale : 1.0f;
        mCapsule->SetHeight(mStandingHeight * scale);
        // Scaling the centre with the height keeps the capsule's bottom at the feet: centre 1 and
        // height 2 become 0.6 and 1.2.
        mCapsule->SetCenter(mStandingCenter * scale);
    }
}

void ThirdPersonCharacter::UpdateAnimator(float speed, bool jumped) {
    if (mAnimator == nullptr) {
        return;
    }
    mAnimator->SetFloat("Speed", speed);
    mAnimator->SetBool("OnGround", mGrounded);
    mAnimator->SetBool("Crouch", mCrouching);
    if (jumped) {
        mAnimator->SetTrigger("Jump");
    }
}

void ThirdPersonCharacter::LateUpdate() {
    const float dt = Time::DeltaTime();
    // A frame without elapsed time would divide by zero, so the last root velocity is kept.
    if (mAnimator != nullptr && dt > 0.0f) {
        mRootVelocity = mAnimator->DeltaPosition() / dt;
    }
}

} // namespace eng

// The on-foot character: a capsule on a rigid body that walks, turns, jumps and crouches on request.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

#include <functional>

namespace eng {

class Animator;
class CapsuleCollider;
class Rigidbody;

/// Moves a character standing on a Rigidbody with a CapsuleCollider (both on its own object; the
/// object's origin is at the feet). A controller calls Move once per fixed step; the character keeps
/// the animator on its object or below it in step ("Speed", "OnGround", "Crouch", trigger "Jump").
class ThirdPersonCharacter : public Component {
public:
    /// Ground speed in m/s of a full push.
    float MoveSpeed = 4.0f;
    /// Turning rate in degrees per second towards the movement, at rest and at a full push.
    float StationaryTurnSpeed = 360.0f;
    float MovingTurnSpeed = 540.0f;
    /// Upward speed in m/s given by a jump.
    float JumpPower = 5.5f;
    /// Gravity while airborne, as a multiple of the world's (falls feel less floaty above 1).
    float GravityMultiplier = 1.6f;
    /// How far below the feet the ground may be for the character to stand on it, in metres.
    float GroundCheckDistance = 0.3f;
    /// Capsule height while crouched, as a fraction of the standing height.
    float CrouchHeightScale = 0.6f;

    /// Asked every step; while it answers true the ground ray is not cast and the character counts as
    /// standing on flat ground (it is being moved onto a seat or held by a vehicle). Empty: never.
    std::function<bool()> SkipGroundCheck;
    /// Asked every step; while it answers true the animator's root motion sets the horizontal velocity
    /// instead of Move's direction (a clip walks the character away from a car). Empty: never.
    std::function<bool()> AnimationDrivesVelocity;

    /// One fixed step of movement: `move` is a world direction whose length (clamped to 1) is the
    /// fraction of MoveSpeed; `crouch` is the wanted stance; `jump` asks for one jump, honoured only
    /// when grounded and standing.
    void Move(Vector3 move, bool crouch, bool jump);

    bool IsGrounded() const { return mGrounded; }
    bool IsCrouching() const { return mCrouching; }
    /// Normal of the ground under the feet (up while airborne).
    const Vector3& GroundNormal() const { return mGroundNormal; }
    /// How many jumps Move has started since the character was created.
    int JumpCount() const { return mJumpCount; }

    void Awake() override;
    void LateUpdate() override;

private:
    void CheckGround();
    void ApplyStance(bool crouch);
    void UpdateAnimator(float speed, bool jumped);

    Rigidbody* mBody = nullptr;
    CapsuleCollider* mCapsule = nullptr;
    Animator* mAnimator = nullptr;
    float mStandingHeight = 2.0f;
    Vector3 mStandingCenter;
    float mCheckDistance = 0.3f;
    Vector3 mGroundNormal = Vector3::Up();
    Vector3 mRootVelocity;
    int mJumpCount = 0;
    bool mGrounded = true;
    bool mCrouching = false;
};

} // namespace eng

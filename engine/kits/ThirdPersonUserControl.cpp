/*
 * Gathers player input and hands the character one move per fixed step. Update catches jump
 * presses, which last a single frame, and holds them in mJump until FixedUpdate uses them.
 * FixedUpdate turns the stick into a world direction, lets a boarding walk replace it, settles the
 * stance and calls Move. The shared flags are both read and lowered here, so each request acts
 * once.
 */
#include "engine/kits/ThirdPersonUserControl.h"

#include "engine/core/GameObject.h"
#include "engine/input/VirtualInput.h"
#include "engine/kits/ThirdPersonCharacter.h"
#include "engine/render/Camera.h"

namespace eng {

namespace {
/// A stick shorter than this counts as released, and the keyboard takes over.
constexpr float cDeadZone = 1e-3f;

/// A direction flattened to the ground and made unit length; `fallback` when it points straight up or down.
Vector3 Flat(Vector3 v, const Vector3& fallback) {
    v.y = 0.0f;
    return v.SqrMagnitude() > 1e-8f ? v.Normalized() : fallback;
}
} // namespace

void ThirdPersonUserControl::Start() {
    mCharacter = GetComponent<ThirdPersonCharacter>();
    if (!Cam) {
        if (Camera* main = Camera::Main()) {
            Cam = &main->GetTransform();
        }
    }
}

void ThirdPersonUserControl::Update() {
    // A held jump leaves *JumpRequest untouched, so that flag waits until the fixed step has used
    // the first request.
    if (mJump) {
        return;
    }
    if (VirtualInput::GetButtonDown(cJumpButton)) {
        mJump = true;
    } else if (JumpRequest != nullptr && *JumpRequest) {
        mJump = true;
        *JumpRequest = false;
    }
}

void ThirdPersonUserControl::FixedUpdate() {
    if (mCharacter == nullptr) {
        return;
    }
    const Vector3 stick = ReadStick();
    Vector3 move = StickToWorld(stick);
    if (EnterCar) {
        const bool mayCancel = CanResetPlayer != nullptr && *CanResetPlayer;
        // The cancel test reads the raw stick, before the boarding walk replaces the move. In the
        // cancelling step the character already follows the stick.
        if (mayCancel && stick.Magnitude() > cCancelPush) {
            EnterCar = false;
            if (BoardingFlag != nullptr) {
                *BoardingFlag = false;
            }
            if (ResetPlayer != nullptr) {
                *ResetPlayer = true;
            }
        } else if (EnterPos) {
            Vector3 offset = EnterPos->Position() - GetTransform().Position();
            offset.y = 0.0f;
            // Beyond one metre this is a full push; closer in it equals the distance, so at 0.4 m
            // the character walks at 0.4 of its speed and eases onto the spot.
            move = Vector3::ClampMagnitude(offset, 1.0f);
        } else {
            move = Vector3::Zero();
        }
    }
    const bool crouch = NextStance();
    mCharacter->Move(move, crouch, mJump);
    // Dropped even if Move refused it, so a press in mid-air does not turn into a jump on landing.
    mJump = false;
    mLastMove = move;
}

Vector3 ThirdPersonUserControl::ReadStick() const {
    Vector3 stick = StickInput != nullptr ? *StickInput : Vector3::Zero();
    stick.z = 0.0f;
    if (stick.SqrMagnitude() < cDeadZone * cDeadZone) {
        stick = Vector3(VirtualInput::GetAxis("Horizontal"), VirtualInput::GetAxis("Vertical"), 0.0f);
    }
    return stick;
}

Vector3 ThirdPersonUserControl::StickToWorld(const Vector3& stick) const {
    Vector3 forward = Vector3::Forward();
    Vector3 right = Vector3::Right();
    if (const Transform* cam = Cam.Get()) {
        // When the camera looks straight down, its forward flattens to nothing, and its up vector
        // supplies the direction of the top of the screen.
        forward = Flat(cam->Forward(), Flat(cam->Up(), Vector3::Forward()));
        right = Flat(cam->Right(), Vector3::Cross(Vector3::Up(), forward));
    }
    Vector3 move = forward * stick.y + right * stick.x;
    // Keyboard axes at 1 and 1 add up to a length of about 1.41, which would make diagonals
    // faster.
    if (move.SqrMagnitude() > 1.0f) {
        move = move.Normalized();
    }
    return move;
}

bool ThirdPersonUserControl::NextStance() {
    // The shared flag wins over mCrouch, which is how the game can change the stance without a
    // request.
    bool crouching = Crouching != nullptr ? *Crouching : mCrouch;
    if (CrouchRequest != nullptr && *CrouchRequest) {
        *CrouchRequest = false;
        crouching = !crouching;
        bool* edge = crouching ? CrouchStarted : CrouchEnded;
        if (edge != nullptr) {
            *edge = true;
        }
        if (Crouching != nullptr) {
            *Crouching = crouching;
        }
    }
    mCrouch = crouching;
    return crouching;
}

} // namespace eng

// Turns the player's stick, jump and crouch requests into moves of the third-person character, and
// walks it to a car door while a boarding runs.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace eng {

class ThirdPersonCharacter;

/// Drives the ThirdPersonCharacter on its object once per fixed step. The game wires its own shared
/// flags into the pointer fields below (each may stay null: that input or output is then unused):
///
///     control->StickInput = &ControlScript::Input;
///     control->JumpRequest = &GUIControls::Jump;
///     control->CrouchRequest = &GunIK::CrouchClicked;   control->Crouching = &GunIK::Crouching;
///     control->CrouchStarted = &GunIK::SetCrouch;       control->CrouchEnded = &GunIK::ResetCrouch;
///     control->CanResetPlayer = &GUIControls::CanResetPlayer;
///     control->BoardingFlag = &GUIControls::EnterCar;   control->ResetPlayer = &GUIControls::ResetPlayer;
///
/// and starts a boarding by setting EnterCar and EnterPos.
class ThirdPersonUserControl : public Component {
public:
    /// The on-screen stick: x to the right, y forward, length at most 1. With no stick push the
    /// keyboard's "Horizontal" / "Vertical" axes steer instead.
    const Vector3* StickInput = nullptr;
    /// The view the stick is relative to; the main camera when left empty at start.
    Ref<Transform> Cam;

    /// A one-shot jump flag raised by the game's jump button. When the control holds no jump request
    /// of its own it takes the flag and lowers it, so one press gives one jump. The virtual button
    /// "Jump" going down asks for a jump too.
    bool* JumpRequest = nullptr;

    /// Crouch toggling: a raised CrouchRequest flips the stance on the next step and is lowered;
    /// Crouching mirrors the stance (and, when the game lowers it, makes the character stand);
    /// CrouchStarted / CrouchEnded are raised when the character has just crouched / stood up.
    bool* CrouchRequest = nullptr;
    bool* Crouching = nullptr;
    bool* CrouchStarted = nullptr;
    bool* CrouchEnded = nullptr;

    /// Boarding walk: while EnterCar is set the character walks along the offset to EnterPos (at most a
    /// full push) instead of the stick.
    bool EnterCar = false;
    Ref<Transform> EnterPos;
    /// While this flag is true a stick push beyond 0.5 cancels the walk: EnterCar and *BoardingFlag are
    /// lowered and *ResetPlayer raised.
    const bool* CanResetPlayer = nullptr;
    bool* BoardingFlag = nullptr;
    bool* ResetPlayer = nullptr;

    /// The virtual button that asks for a jump.
    static constexpr const char* cJumpButton = "Jump";
    /// Stick length beyond which a boarding walk is cancelled.
    static constexpr float cCancelPush = 0.5f;

    /// The move the last fixed step handed to the character (world space, length at most 1).
    const Vector3& LastMove() const { return mLastMove; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    /// The stick or, without a push, the keyboard axes.
    Vector3 ReadStick() const;
    /// Stick to world direction: forward along the camera's view flattened to the ground.
    Vector3 StickToWorld(const Vector3& stick) const;
    bool NextStance();

    ThirdPersonCharacter* mCharacter = nullptr;
    Vector3 mLastMove;
    bool mJump = false;
    bool mCrouch = false;
};

} // namespace eng

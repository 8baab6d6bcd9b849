#include "game/DesktopControls.h"

#include "combat/GunIK.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/kits/VehicleController.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "flags/CameraControls.h"
#include "flags/ControlScript.h"
#include "flags/GunIK.h"
#include "flags/HelicopterControls.h"
#include "game/ButtonScript.h"
#include "game/ControlsMenu.h"
#include "game/GUIControls.h"

#include <cmath>
#include <string>

namespace game {

using eng::Input;
using eng::PadAxis;
using eng::PadButton;
using eng::Vector2;
using A = ControlAction;

namespace {

/// Shift walks at this share of the full stick.
constexpr float cWalkShare = 0.5f;
/// The right stick held over turns the camera as a drag of this many pixels a second would.
constexpr float cPadLookPixelsPerSecond = 900.0f;
/// A drag's pixels per unit of the camera's turn input (the drag area's scale).
constexpr float cDragPixels = 50.0f;
/// The chase camera turns this many degrees per unit of the camera's turn input, at most cChaseLookLimit
/// either way, and swings back behind the car at cChaseReturn degrees a second once the right button and
/// the right stick let go.
constexpr float cChaseTurn = 6.0f;
constexpr float cChaseLookLimit = 150.0f;
constexpr float cChaseReturn = 120.0f;
/// A trigger or stick past this far holds a helicopter button.
constexpr float cHoldThreshold = 0.3f;

float KeyAxis(const ControlBindings& bindings, A negative, A positive) {
    return (bindings.Held(positive) ? 1.0f : 0.0f) - (bindings.Held(negative) ? 1.0f : 0.0f);
}

/// A key axis eases towards its keys at 3 a second and back to rest as fast, snapping through 0 when
/// the player turns round: the feel of the keyboard's own axes.
float Smooth(float current, float target, float dt) {
    constexpr float cRate = 3.0f;
    if (target == 0.0f) {
        return eng::Mathf::MoveTowards(current, 0.0f, cRate * dt);
    }
    if (current != 0.0f && eng::Mathf::Sign(current) != eng::Mathf::Sign(target)) {
        current = 0.0f;
    }
    return eng::Mathf::MoveTowards(current, target, cRate * dt);
}

float Trigger(PadAxis axis) {
    const float value = Input::GetPadAxis(axis);
    return value > 0.1f ? value : 0.0f;
}

bool Shows(const eng::GameObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

} // namespace

void DesktopControls::Start() {
    Bindings.Load();
}

void DesktopControls::OnDisable() {
    LetGo();
}

void DesktopControls::Update() {
    auto* gui = GetComponent<GUIControls>();
    if (gui == nullptr) {
        return;
    }
    UpdatePrompt(*gui);
    // A browser frees the pointer on Escape before the key reaches the game, so the last frame's lock
    // counts too.
    const bool lockedBefore = mPointerLocked;
    mPointerLocked = Input::PointerLocked();
    if (GUIControls::StartScreenShown) {
        // Play on the start screen, for a player without a pointer.
        const bool play = Bindings.Pressed(A::Enter) || Bindings.Pressed(A::Jump) ||
                          Input::GetPadButtonDown(PadButton::Start);
        if (play && gui->PlayButton != nullptr && gui->PlayButton->GetGameObject().ActiveInHierarchy()) {
            gui->PlayButton->OnClick().Invoke();
        }
        return;
    }
    HandlePause(*gui, lockedBefore || mPointerLocked);
    if (eng::Time::TimeScale() == 0.0f || GUIControls::GamePaused) {
        // A dialog or the pause menu wants the pointer back.
        if (Input::PointerLocked()) {
            Input::SetPointerLocked(false);
        }
        LetGo();
        return;
    }
    if (Input::GetMouseButtonDown(0) && Input::LastDevice() == Input::Device::Keyboard &&
        !Input::PointerLocked()) {
        Input::SetPointerLocked(true);
    }
    if (Bindings.Pressed(A::Enter)) {
        PressEnterExit(*gui);
    }
    if (Bindings.Pressed(A::Camera)) {
        gui->OnChangeCamClick();
    }
    const bool onFoot = GUIControls::PlayerOnly && !GUIControls::EnterCar && !GUIControls::ExitCar;
    WalkAndLook(*gui);
    if (onFoot) {
        OnFootButtons(*gui);
    } else if (mFiring) {
        flags::GunIK::GunButtonClicked = false;
        mFiring = false;
    }
    Drive(GUIControls::VehicleControlling && !GUIControls::ExitCar);
    LookRoundTheCar(*gui, GUIControls::VehicleControlling && !GUIControls::ExitCar);
    Fly(GUIControls::FlyingHelicopter && !GUIControls::ExitCar);
}

void DesktopControls::HandlePause(GUIControls& gui, bool pointerLocked) {
    // The controls list takes Escape (and the controller's Start) for going back a step.
    auto* menu = GetComponent<ControlsMenu>();
    if (menu != nullptr && menu->Showing()) {
        if (Input::GetKeyDown(eng::KeyCode::Escape) || Input::GetPadButtonDown(PadButton::Start)) {
            menu->Back();
        }
        return;
    }
    // Escape frees a locked pointer first and pauses only at the next press, as browsers do (which free
    // it themselves before the game sees the key).
    if (Input::GetKeyDown(eng::KeyCode::Escape) && pointerLocked) {
        Input::SetPointerLocked(false);
        return;
    }
    if (!Bindings.Pressed(A::Pause)) {
        return;
    }
    if (Input::PointerLocked()) {
        Input::SetPointerLocked(false);
    }
    if (Shows(gui.PauseMenu.Get())) {
        gui.OnPauseResumeClick();
    } else if (Shows(gui.Graphics.Get())) {
        gui.OnGraphicsXClick();
    } else if (gui.PauseButtonNewX != nullptr && gui.PauseButtonNewX->GetGameObject().ActiveInHierarchy() &&
               eng::Time::TimeScale() != 0.0f) {
        gui.OnPauseButtonClick();
    }
}

void DesktopControls::WalkAndLook(GUIControls& gui) {
    const float dt = eng::Time::UnscaledDeltaTime();
    mKeyMove = {Smooth(mKeyMove.x, KeyAxis(Bindings, A::Left, A::Right), dt),
                Smooth(mKeyMove.y, KeyAxis(Bindings, A::Back, A::Forward), dt)};
    Vector2 move = mKeyMove;
    const Vector2 stick =
        Bindings.Stick(Input::GetPadAxis(PadAxis::LeftX), -Input::GetPadAxis(PadAxis::LeftY));
    if (stick.SqrMagnitude() > 0.0f) {
        move = stick;
    }
    if (Bindings.Held(A::Walk)) {
        move = move * cWalkShare;
    }
    const bool walking = GUIControls::PlayerOnly && Shows(gui.StickControls.Get());
    // A finger on the stick has it; otherwise the keys or the left stick do, until they come to rest.
    if (!flags::ControlScript::SetBool) {
        if (walking && move.SqrMagnitude() > 0.0f) {
            flags::ControlScript::Input = eng::Vector3(move.x, move.y, 0.0f);
            mMoving = true;
        } else if (mMoving) {
            flags::ControlScript::Input = eng::Vector3::Zero();
            mMoving = false;
        }
    }

    Vector2 look;
    if (Input::PointerLocked() || Input::GetMouseButton(1)) {
        look = Input::MouseDelta() / cDragPixels;
    }
    const Vector2 right =
        Bindings.Stick(Input::GetPadAxis(PadAxis::RightX), -Input::GetPadAxis(PadAxis::RightY));
    look += right *
            (cPadLookPixelsPerSecond * eng::Time::UnscaledDeltaTime() / cDragPixels * Bindings.LookSpeed());
    look = look * flags::CameraControls::CameraVelocity;
    mLook = look;
    mLookHeld = Input::GetMouseButton(1) || right.SqrMagnitude() > 0.0f;
    // A finger (or the free mouse dragging) on the drag area wins in the same way.
    if (Input::TouchCount() > 0 || (Input::GetMouseButton(0) && !Input::PointerLocked())) {
        mLooking = false;
    } else if (look.SqrMagnitude() > 0.0f) {
        flags::CameraControls::CameraX = look.x;
        flags::CameraControls::CameraY = look.y;
        mLooking = true;
    } else if (mLooking) {
        flags::CameraControls::CameraX = 0.0f;
        flags::CameraControls::CameraY = 0.0f;
        mLooking = false;
    }
}

void DesktopControls::OnFootButtons(GUIControls& gui) {
    GunIK* guns = gui.Player != nullptr ? gui.Player->GetComponent<GunIK>() : nullptr;
    const bool aiming = flags::GunIK::IsAiming;
    if (Bindings.Pressed(A::Jump) && !aiming) {
        gui.OnJumpButtonClick();
    }
    if (Bindings.Pressed(A::Crouch) && guns != nullptr) {
        guns->OnCrouchButtonClick();
    }
    // Aiming lasts while the right button or the left shoulder is held.
    const bool aimHeld = Bindings.Held(A::Aim);
    if (aimHeld != mAimHeld && aimHeld != aiming && !flags::GunIK::SetAim) {
        gui.OnAimButtonClick();
    }
    mAimHeld = aimHeld;
    const bool fire = aiming && Bindings.Held(A::Fire);
    if (fire != mFiring) {
        flags::GunIK::GunButtonClicked = fire;
        mFiring = fire;
    }
    if (Bindings.Pressed(A::Reload) && aiming && guns != nullptr) {
        guns->OnReloadButtonClick();
    }
    if (Bindings.Pressed(A::Weapon) || Input::GetPadButtonDown(PadButton::DpLeft) ||
        Input::MouseWheel() != 0.0f) {
        gui.OnWeaponButtonClick();
    }
}

void DesktopControls::LookRoundTheCar(GUIControls& gui, bool driving) {
    auto* chase =
        gui.PlayerCamera != nullptr ? gui.PlayerCamera->GetComponent<eng::VehicleCamera>() : nullptr;
    if (chase == nullptr) {
        return;
    }
    if (!driving) {
        chase->LookYaw = 0.0f;
        return;
    }
    if (mLookHeld || mLook.x != 0.0f) {
        chase->LookYaw =
            eng::Mathf::Clamp(chase->LookYaw + mLook.x * cChaseTurn, -cChaseLookLimit, cChaseLookLimit);
    } else {
        chase->LookYaw =
            eng::Mathf::MoveTowards(chase->LookYaw, 0.0f, cChaseReturn * eng::Time::UnscaledDeltaTime());
    }
}

void DesktopControls::Drive(bool driving) {
    if (!driving) {
        if (mDriving) {
            eng::VehicleController::PlayerThrottle = 0.0f;
            eng::VehicleController::PlayerSteer = 0.0f;
            eng::VehicleController::PlayerHandbrake = false;
            mDriving = false;
        }
        return;
    }
    const float stick = Bindings.Stick(Input::GetPadAxis(PadAxis::LeftX), 0.0f).x;
    eng::VehicleController::PlayerThrottle = KeyAxis(Bindings, A::Back, A::Forward) +
                                             Trigger(PadAxis::RightTrigger) - Trigger(PadAxis::LeftTrigger);
    eng::VehicleController::PlayerSteer = KeyAxis(Bindings, A::Left, A::Right) + stick;
    eng::VehicleController::PlayerHandbrake = Bindings.Held(A::Handbrake);
    mDriving = true;
}

void DesktopControls::Fly(bool flying) {
    const Vector2 left =
        Bindings.Stick(Input::GetPadAxis(PadAxis::LeftX), -Input::GetPadAxis(PadAxis::LeftY));
    const float yaw = Bindings.Stick(Input::GetPadAxis(PadAxis::RightX), 0.0f).x;
    // The HUD's buttons: up, down, turn left, turn right, forward along the nose, back.
    const std::array<bool, 6> held = {
        Bindings.Held(A::RotorUp) || Trigger(PadAxis::RightTrigger) > cHoldThreshold,
        Bindings.Held(A::RotorDown) || Trigger(PadAxis::LeftTrigger) > cHoldThreshold,
        Bindings.Held(A::YawLeft) || yaw < -cHoldThreshold,
        Bindings.Held(A::YawRight) || yaw > cHoldThreshold,
        Bindings.Held(A::Forward) || left.y > cHoldThreshold,
        Bindings.Held(A::Back) || left.y < -cHoldThreshold,
    };
    for (size_t i = 0; i < held.size(); ++i) {
        const bool want = flying && held[i];
        if (want != mHelicopterHeld[i]) {
            HoldHelicopterButton(static_cast<int>(i) + 1, want);
        }
    }
    if (!flying) {
        flags::HelicopterControls::PitchInput = 0.0f;
        return;
    }
    flags::HelicopterControls::PitchInput =
        eng::Mathf::Clamp(KeyAxis(Bindings, A::SlideRight, A::SlideLeft) - left.x, -1.0f, 1.0f);
    if (Bindings.Pressed(A::Hover)) {
        ButtonScript::Release(1);
    }
    if (Bindings.Pressed(A::Fire)) {
        if (eng::GameObject* fire = eng::GameObject::Find("HelicopterFire")) {
            if (auto* button = fire->GetComponent<eng::Button>()) {
                button->OnClick().Invoke();
            }
        }
    }
}

void DesktopControls::HoldHelicopterButton(int button, bool held) {
    if (held) {
        ButtonScript::Press(button);
    } else {
        ButtonScript::Release(button);
    }
    mHelicopterHeld[static_cast<size_t>(button - 1)] = held;
}

void DesktopControls::UpdatePrompt(GUIControls& gui) {
    const Input::Device device = Input::LastDevice();
    GUIControls::EnterButtonName = device == Input::Device::Keyboard  ? Bindings.KeyLabel(A::Enter)
                                   : device == Input::Device::Gamepad ? Bindings.PadLabel(A::Enter)
                                                                      : std::string();
    eng::Text* prompt = EnterPrompt.Get();
    if (prompt == nullptr) {
        return;
    }
    const auto* face =
        gui.SwitchCarNewX != nullptr ? gui.SwitchCarNewX->GetComponent<eng::RawImage>() : nullptr;
    const bool shows = face != nullptr && face->Enabled() &&
                       gui.SwitchCarNewX->GetGameObject().ActiveInHierarchy() && !GUIControls::EnterCar &&
                       !GUIControls::ExitCar && eng::Time::TimeScale() != 0.0f;
    const bool show = shows && !GUIControls::EnterButtonName.empty();
    if (show) {
        const std::string text = "Press " + GUIControls::EnterButtonName +
                                 (GUIControls::PlayerOnly ? " to get in" : " to get out");
        if (prompt->GetText() != text) {
            prompt->SetText(text);
        }
    }
    if (prompt->Enabled() != show) {
        prompt->SetEnabled(show);
    }
}

void DesktopControls::PressEnterExit(GUIControls& gui) {
    // The mission's bomb button, while it shows, is what the enter key presses.
    if (eng::GameObject* bomb = eng::GameObject::Find("BlowBomb")) {
        const auto* face = bomb->GetComponent<eng::RawImage>();
        auto* button = bomb->GetComponent<eng::Button>();
        if (face != nullptr && face->Enabled() && bomb->ActiveInHierarchy() && button != nullptr) {
            button->OnClick().Invoke();
            return;
        }
    }
    if (gui.SwitchCarNewX == nullptr) {
        return;
    }
    const auto* face = gui.SwitchCarNewX->GetComponent<eng::RawImage>();
    if (face != nullptr && face->Enabled() && gui.SwitchCarNewX->GetGameObject().ActiveInHierarchy()) {
        gui.OnSwitchCarClick();
    }
}

void DesktopControls::LetGo() {
    if (mMoving) {
        flags::ControlScript::Input = eng::Vector3::Zero();
        mMoving = false;
    }
    if (mLooking) {
        flags::CameraControls::CameraX = 0.0f;
        flags::CameraControls::CameraY = 0.0f;
        mLooking = false;
    }
    if (mFiring) {
        flags::GunIK::GunButtonClicked = false;
        mFiring = false;
    }
    Drive(false);
    Fly(false);
}

} // namespace game

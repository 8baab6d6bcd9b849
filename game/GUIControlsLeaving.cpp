// GUIControls: leaving a car, through its door or over the seat.
#include "game/GUIControls.h"

#include "cameras/CameraOrbit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kits/SkidMarkEmitter.h"
#include "engine/kits/ThirdPersonUserControl.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "flags/CarEnterExit.h"
#include "game/GUIControlsParts.h"
#include "missions/EnterTextScript.h"
#include "traffic/CarScript.h"
#include "traffic/SeekSteer.h"

namespace game {

using eng::Time;
using gui_parts::SetBoxEnabled;
using gui_parts::SetImageEnabled;
using gui_parts::Show;

// Takes the player out of a vehicle, either at once or through a timed door sequence.
// RunLeavingSteps advances by the frame time, picks the way out and finishes through ExitCar1 or,
// when EnterHelicopter is set, ExitHelicopter. SetExitPlayer tells those two whether to call
// PlaceLeavingPlayer, and SetExitPlayerX selects the spot over the seat instead of the one at
// EnterCarPos. PlaceLeavingPlayer expects a non-null, already detached Player, which both callers
// ensure.
void GUIControls::PlaceLeavingPlayer(float seatLift) {
    eng::Transform& player = Player->GetTransform();
    if (PlayerAnimator != nullptr) {
        PlayerAnimator->Rebind();
    }
    Player->SetActive(true);
    if (SetExitPlayerX) {
        // Something blocks the door: out over the seat.
        if (EnterTarget != nullptr) {
            // The lift is added to the seat's height: with the seat at y 2, ExitCar1's lift of 1
            // puts the player at 3, and ExitHelicopter's 1.5 puts him at 3.5.
            player.SetPosition(EnterTarget->Position() + eng::Vector3(0.0f, seatLift, 0.0f));
            player.SetRotation(eng::Quaternion::Euler(0.0f, EnterTarget->LocalEulerAngles().y, 0.0f));
        }
    } else if (EnterCarPos != nullptr) {
        player.SetPosition(EnterCarPos->Position());
    }
    // Keeps the heading and drops any pitch and roll taken over from the vehicle, so he stands
    // upright: angles of (12, 90, 5) become (0, 90, 0).
    player.SetLocalEulerAngles(eng::Vector3(0.0f, player.LocalEulerAngles().y, 0.0f));
    if (auto* orbit = PlayerCamera != nullptr ? PlayerCamera->GetComponent<CameraOrbit>() : nullptr) {
        orbit->ResetCamera();
    }
}

void GUIControls::ExitCar1() {
    eng::GameObject* car = CurrentPlayer.Get();
    if (car == nullptr || Player == nullptr) {
        return;
    }
    if (auto* controller = car->GetComponent<eng::VehicleController>()) {
        controller->SetEnabled(false);
    }
    auto* damage = car->GetComponent<CarScript>();
    if (damage != nullptr) {
        damage->DroveCar = true;
    }
    Show(PlayerControls, true);
    Show(DrivingControls, false);
    eng::Transform& player = Player->GetTransform();
    // Detached before PlaceLeavingPlayer runs and before PlayerPos is hung back on him, so neither
    // still depends on the car's transform.
    player.SetParent(nullptr, true);
    if (PlayerPos != nullptr) {
        PlayerPos->GetTransform().SetParent(&player, true);
        PlayerPos->GetTransform().SetLocalPosition(eng::Vector3::Zero());
    }
    PlayerOnly = true;
    PlayerControlling = true;
    VehicleControlling = false;
    // The parked car stays a dynamic body that can be pushed, with drag to slow it, and gives up
    // interpolation and continuous collision checks, which cost more.
    if (auto* body = car->GetComponent<eng::Rigidbody>()) {
        body->SetIsKinematic(false);
        body->SetDrag(1.0f);
        body->SetAngularDrag(1.0f);
        body->SetInterpolation(eng::RigidbodyInterpolation::None);
        body->SetCollisionDetectionMode(eng::CollisionDetectionMode::Discrete);
    }
    auto* steer = car->GetComponent<SeekSteer>();
    if (steer != nullptr) {
        steer->MissionCar = false;
    }
    SetImageEnabled(JumpButtonNewX, true);
    if (damage != nullptr) {
        damage->SetEnabled(true);
    }
    auto* body = Player->GetComponent<eng::Rigidbody>();
    if (body != nullptr) {
        body->SetUseGravity(true);
    }
    if (auto* hint = car->GetComponent<EnterTextScript>()) {
        hint->SetEnabled(false);
    }
    // False after a completed door sequence, when RunLeavingSteps sets his position itself from
    // the animator's root.
    if (SetExitPlayer) {
        PlaceLeavingPlayer(1.0f);
    }
    // The helicopter camera's present state is passed back in, so this call changes only the other
    // two cameras.
    SetCameras(true, false, HelicopterCameraActive());
    if (eng::Transform* engine = car->GetTransform().Find("engineSound")) {
        CarAudio = engine->GetGameObject().GetComponent<eng::AudioSource>();
    }
    SetAudioPitch = true;
    Show(StickControls, true);
    if (auto* capsule = Player->GetComponent<eng::CapsuleCollider>()) {
        capsule->SetEnabled(true);
    }
    // Clears the entering and leaving steps together, so the next use of a car starts from the
    // beginning.
    InEnterPos = RotateCarDoor = DidRotateCarDoor = SetEnterPosY = ExitCar = false;
    // The search runs over the car's whole scene, so playing particle systems outside the car are
    // stopped as well.
    for (eng::ParticleSystem* particles : car->GetScene().FindObjectsOfType<eng::ParticleSystem>()) {
        if (particles->IsPlaying()) {
            particles->Stop();
        }
    }
    if (eng::Transform* skid = car->GetTransform().Find("skidSound")) {
        if (auto* source = skid->GetGameObject().GetComponent<eng::AudioSource>()) {
            source->SetVolume(0.0f);
        }
    }
    SetBoxEnabled(car->GetTransform().Find("EnterArea"), true);
    if (AimButton != nullptr) {
        AimButton->GetGameObject().SetActive(true);
    }
    // Straightens the wheels and holds them with the brake, since the controller that drove them
    // was disabled above.
    for (eng::WheelCollider* wheel : car->GetComponentsInChildren<eng::WheelCollider>(true)) {
        if (auto* marks = wheel->GetGameObject().GetComponent<eng::SkidMarkEmitter>()) {
            marks->SetEnabled(false);
        }
        wheel->SetSteerAngle(0.0f);
        wheel->SetBrakeTorque(100.0f);
    }
    // A mission car keeps its tag and skips this block. Other cars are tagged as AI cars again,
    // and unless the object is named "Cars" they also stop driving themselves and get their
    // PlayerCol box back.
    if (!car->CompareTag("MissionCar")) {
        car->SetTag("AICars");
        if (auto* box = car->GetComponentInChildren<eng::BoxCollider>(true)) {
            box->GetGameObject().SetTag("AICars");
        }
        if (car->Name() != "Cars") {
            if (steer != nullptr) {
                steer->Drive = false;
            }
            SetBoxEnabled(car->GetTransform().Find("PlayerCol"), true);
        }
    }
    SetBoxEnabled(EnterCarPos, true);
    GetCar();
    if (auto* source = car->GetComponentInChildren<eng::AudioSource>(true)) {
        source->SetEnabled(false);
    }
}

// Works as a sequence spread over many calls, with its place held in fields. First come the
// immediate exits, then the wait for the vehicle to stop, then the door opening, a pause, the door
// closing and the hand-over. ExitCarTimer measures time since the animation began, and
// SetExitVelocity records that it has begun.
void GUIControls::RunLeavingSteps() {
    const float dt = Time::DeltaTime();
    if (Player == nullptr) {
        return;
    }
    eng::Transform& player = Player->GetTransform();
    const auto leave = [this] {
        if (EnterHelicopter) {
            ExitHelicopter();
        } else {
            ExitCar1();
        }
    };
    // The immediate exits are open only while the vehicle is nearly still and the door has not
    // started to move, which happens after 0.5 seconds.
    if (ExitCarTimer <= 0.5f && VehicleSpeed() <= 0.3f) {
        if (TotalColliders <= 2 && !EnterHelicopter) {
            SetExitPlayer = true;
            ExitCar1();
            // Cleared so that the test below cannot leave a second time in the same pass.
            ExitCar = false;
        }
        // An offset below 0.4 counts as a blocked door, so 0.3 sends the player out over the seat
        // and 0.5 lets the door sequence go on.
        if (ExitCar && GetEnterColliderPosX() < 0.4f) {
            SetExitPlayer = true;
            SetExitPlayerX = true;
            leave();
            ExitCar = false;
        }
    }
    if (!ExitCar) {
        return;
    }
    // Waits up to 3 seconds for the speed to fall to 0.3 or less, then starts the animation. If
    // the vehicle is still rolling when the time is up, the player is placed outside without it.
    if (!SetExitVelocity && TotalColliders >= 3 && !SetExitPlayerX) {
        ExitVelocityTimer += dt;
        if (VehicleSpeed() <= 0.3f && ExitVelocityTimer < 3.0f && ExitPos != nullptr) {
            player.SetPosition(ExitPos->Position() - eng::Vector3(0.0f, 0.2f, 0.0f));
            player.SetRotation(ExitPos->Rotation());
            const float seatYaw = EnterTarget != nullptr ? EnterTarget->LocalEulerAngles().y : 0.0f;
            player.SetLocalEulerAngles(eng::Vector3(0.0f, seatYaw - 5.0f, 0.0f));
            // Remembers the lowered starting height, from which the later step raises him to just
            // above ExitPos.
            PlayerPosY = ExitPos->Position().y - 0.2f;
            Player->SetActive(true);
            if (PlayerAnimator != nullptr) {
                PlayerAnimator->SetBool("EnterCar", false);
                PlayerAnimator->Play("ExitCar");
            }
            player.SetParent(nullptr, true);
            ExitCarTimer = 0.0f;
            DidRotateCarDoor = false;
            SetEnterPosY = false;
            SetExitVelocity = true;
            // The door angle and the timers start from zero here, so values left by an earlier
            // exit cannot skip a stage.
            CarDoorRotation = 0.0f;
            StartCarDoorTimer = false;
        }
        const float p = GetEnterColliderPosY();
        if (ExitVelocityTimer >= 3.0f || (EnterHelicopter && p > 0.5f)) {
            SetExitPlayer = true;
            leave();
            ExitCar = false;
        }
        if (!SetExitVelocity) {
            return;
        }
    }
    if (!SetExitVelocity) {
        return;
    }
    ExitCarTimer += dt;
    // Eases the animation speed towards 2: from 1 with a frame of 0.02 seconds it becomes 1.02.
    CarExitMultiplier = eng::Mathf::Lerp(CarExitMultiplier, 2.0f, dt);
    if (PlayerAnimator != nullptr) {
        PlayerAnimator->SetFloat("CarExitMultiplier", CarExitMultiplier);
    }
    if (ExitCarTimer > 0.5f && CarDoor != nullptr) {
        if (!DidRotateCarDoor) {
            // Aims at 70 but stops at 60, because each step covers only a share of the remaining
            // angle and would creep towards its target. At 0.02 seconds a frame the share is 0.1,
            // giving 7, then 13.3 degrees.
            if (CarDoor->LocalEulerAngles().y < 60.0f) {
                CarDoorRotation = eng::Mathf::LerpUnclamped(CarDoorRotation, 70.0f, 5.0f * dt);
                SetDoorYaw(CarDoorRotation);
            } else {
                DidRotateCarDoor = true;
                StartCarDoorTimer = true;
                CarDoorTimer = 1.1f;
            }
        } else {
            // The door stays open until CarDoorTimer, set to 1.1 when it finished opening, has run
            // out.
            if (CarDoorTimer <= 0.0f) {
                if (CarDoorRotation > 0.0f) {
                    // Aiming below zero makes the angle really cross it: 60 becomes 46 in a 0.02
                    // second frame. With a target of 0 it would only come closer, and the
                    // hand-over below would be held up.
                    CarDoorRotation = eng::Mathf::Lerp(CarDoorRotation, -10.0f, 10.0f * dt);
                    SetDoorYaw(CarDoorRotation);
                    // The OrbitActive test keeps the camera from being reset again on each pass
                    // while the door closes.
                    if (CarDoorRotation > 10.0f && !OrbitActive()) {
                        if (auto* orbit = PlayerCamera != nullptr ? PlayerCamera->GetComponent<CameraOrbit>()
                                                                  : nullptr) {
                            orbit->ResetCamera();
                        }
                        SetCameras(true, false, HelicopterCameraActive());
                    }
                }
                // The door is shut, so control passes over. SetExitPlayer is cleared first so that
                // the exit method does not move him to EnterCarPos; he then takes the animation's
                // end position and heading, without its tilt.
                if (CarDoorRotation <= 0.0f) {
                    SetExitPlayer = false;
                    leave();
                    if (PlayerAnimator != nullptr) {
                        PlayerAnimator->SetBool("ExitCar", true);
                        player.SetPosition(PlayerAnimator->RootPosition());
                        player.SetRotation(eng::Quaternion::Euler(
                            0.0f, PlayerAnimator->RootRotation().EulerAngles().y, 0.0f));
                    }
                    if (eng::ThirdPersonUserControl* control = UserControl()) {
                        control->EnterCar = false;
                    }
                    // Removes the small negative angle left by closing past zero.
                    SetDoorYaw(0.0f);
                    flags::CarEnterExit::EnterCar = false;
                    ExitCar = false;
                }
            }
            // The flag follows the door, true while it stands open by more than 40 degrees. After
            // the hand-over the angle is at most 0, so this yields false as well.
            if (ExitCarTimer > 1.7f) {
                flags::CarEnterExit::EnterCar = CarDoorRotation > 40.0f;
            }
        }
    }
    // Lifts the player between 0.5 and 1.1 seconds. He has no parent by now, so writing a world
    // height into his local position is correct.
    if (ExitCarTimer > 0.5f && ExitCarTimer < 1.1f && ExitPos != nullptr) {
        PlayerPosY = eng::Mathf::Lerp(PlayerPosY, ExitPos->Position().y + 0.03f, 2.0f * dt);
        eng::Vector3 local = player.LocalPosition();
        local.y = PlayerPosY;
        player.SetLocalPosition(local);
    }
    auto* capsule = Player->GetComponent<eng::CapsuleCollider>();
    const float roll = VehicleRoll();
    // Roll runs from 0 to 360, so 350 means 10 degrees the other way and counts as tilted, while
    // 358 counts as level. Only in a tilted vehicle does the capsule come back before the
    // hand-over.
    if (ExitCarTimer > 1.6f && capsule != nullptr && !capsule->Enabled() && roll > 5.0f && roll < 355.0f) {
        capsule->SetEnabled(true);
    }
}

} // namespace game

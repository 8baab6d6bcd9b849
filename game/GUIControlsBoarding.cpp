// GUIControls: boarding a car or the helicopter, the enter/exit button and the player's camera switches.
#include "flags/CameraOrbit.h"
#include "flags/CarEnterExit.h"
#include "game/GUIControls.h"

#include "cameras/CameraOrbit.h"
#include "cameras/HelicopterCameraNew.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kits/SkidMarkEmitter.h"
#include "engine/kits/ThirdPersonUserControl.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "flags/CompleteMissions.h"
#include "flags/GunIK.h"
#include "game/BoardingPath.h"
#include "game/CarEnterExit.h"
#include "game/GUIControlsParts.h"
#include "missions/EnterTextScript.h"
#include "traffic/CarScript.h"
#include "traffic/SeekSteer.h"

#include <algorithm>

namespace game {

using eng::Time;
using gui_parts::SetBoxEnabled;
using gui_parts::Show;

namespace {

/// The drag of a car the player drives, as the car models are built.
constexpr float cDrivenDrag = 0.0f;
constexpr float cDrivenAngularDrag = 0.5f;
/// Seconds (while the vehicle stands still) after which an unfinished boarding takes the vehicle over
/// whatever the phase; counted from the press, and again from reaching the door.
constexpr float cBoardingFallback = 5.0f;
/// How much longer than the straight way round the body a walk past the far-side point may be and still
/// count as on the way to the door.
constexpr float cFarSideDetour = 0.5f;

/// The distance over the ground: the door spots sit a little above the feet of a player standing there.
float FlatDistance(const eng::Vector3& a, const eng::Vector3& b) {
    // Leaving height out matters for the tight radius in RunBoardingSteps: with a door spot 0.2
    // above the feet, a player right on it measures 0 here, while the full distance of 0.2 would
    // fail the 0.15 test.
    return eng::Vector3(b.x - a.x, 0.0f, b.z - a.z).Magnitude();
}

} // namespace

eng::ThirdPersonUserControl* GUIControls::UserControl() const {
    return Player != nullptr ? Player->GetComponent<eng::ThirdPersonUserControl>() : nullptr;
}

bool GUIControls::OrbitActive() const {
    auto* orbit = PlayerCamera != nullptr ? PlayerCamera->GetComponent<CameraOrbit>() : nullptr;
    return orbit != nullptr && orbit->IsActiveAndEnabled();
}

bool GUIControls::ChaseActive() const {
    auto* chase = PlayerCamera != nullptr ? PlayerCamera->GetComponent<eng::VehicleCamera>() : nullptr;
    return chase != nullptr && chase->IsActiveAndEnabled();
}

bool GUIControls::HelicopterCameraActive() const {
    auto* camera = PlayerCamera != nullptr ? PlayerCamera->GetComponent<HelicopterCameraNew>() : nullptr;
    return camera != nullptr && camera->IsActiveAndEnabled();
}

// The three flags are the complete wanted state, so a caller passes false for every camera it
// wants off. Nothing here stops two from being on together.
void GUIControls::SetCameras(bool orbit, bool chase, bool helicopter) {
    if (PlayerCamera == nullptr) {
        return;
    }
    if (auto* o = PlayerCamera->GetComponent<CameraOrbit>()) {
        o->SetEnabled(orbit);
    }
    if (auto* c = PlayerCamera->GetComponent<eng::VehicleCamera>()) {
        // The target is set before the chase camera is switched on, so it starts on the current
        // vehicle. Code that enables the chase camera without coming through here leaves it on its
        // former target.
        if (chase && CurrentPlayer != nullptr) {
            c->Target = &CurrentPlayer->GetTransform();
        }
        c->SetEnabled(chase);
    }
    if (auto* h = PlayerCamera->GetComponent<HelicopterCameraNew>()) {
        h->SetEnabled(helicopter);
    }
}

// Without a vehicle or a rigidbody the answer is 0, which the callers take as standing still.
float GUIControls::VehicleSpeed() const {
    auto* body = CurrentPlayer != nullptr ? CurrentPlayer->GetComponent<eng::Rigidbody>() : nullptr;
    return body != nullptr ? body->Velocity().Magnitude() : 0.0f;
}

float GUIControls::VehicleRoll() const {
    return CurrentPlayer != nullptr ? CurrentPlayer->GetTransform().EulerAngles().z : 0.0f;
}

void GUIControls::SetDoorYaw(float yaw) {
    if (CarDoor == nullptr) {
        return;
    }
    const eng::Vector3 e = CarDoor->LocalEulerAngles();
    CarDoor->SetLocalEulerAngles(eng::Vector3(e.x, yaw, e.z));
}

// Works in the vehicle's own space, so the plan holds however the vehicle is turned or placed. It
// acts only while the user control's EnterCar is set; once RunBoardingSteps clears that at the
// door, the walk target is left alone.
void GUIControls::SteerRoundVehicle() {
    eng::ThirdPersonUserControl* control = UserControl();
    eng::GameObject* vehicle = CurrentPlayer.Get();
    if (control == nullptr || !control->EnterCar || vehicle == nullptr || EnterPos == nullptr) {
        return;
    }
    eng::Transform& frame = vehicle->GetTransform();
    const BoardingPath plan = BoardingPath::Of(frame, Player->Layer());
    const eng::Vector3 to = frame.InverseTransformPoint(EnterPos->Position());
    const eng::Vector3 next =
        plan.NextPoint(frame.InverseTransformPoint(Player->GetTransform().Position()), to);
    // Getting the destination back unchanged means that no corner is left to round, so the control
    // is given the real door spot instead of the helper point.
    if (next == to) {
        control->EnterPos = EnterPos;
        return;
    }
    // The helper object is created on first need and then moved about, so later boardings share
    // the same one.
    if (mWalkPoint == nullptr) {
        mWalkPoint = GetGameObject().GetScene().CreateGameObject("BoardingWalkPoint");
    }
    // A metre or more ahead along the way, so that the walk keeps its pace up to the corner.
    const eng::Vector3 here = Player->GetTransform().Position();
    eng::Vector3 way = frame.TransformPoint(next) - here;
    way.y = 0.0f;
    // A corner 0.2 away is pushed out to 1 in the same direction, while one 3 away stays at 3.
    // With the height zeroed above, the point lies level with the player.
    mWalkPoint->GetTransform().SetPosition(here + way.Normalized() * std::max(way.Magnitude(), 1.0f));
    control->EnterPos = &mWalkPoint->GetTransform();
}

// Compares two walks, both measured round the body. If the direct way is 4.0, a way past the far
// side of 4.4 still counts, being within 4.5, but one of 4.6 does not. With a transform missing
// the answer is false, and RunBoardingSteps then drops the far-side stop and heads for the door.
bool GUIControls::FarSideOnTheWay() const {
    eng::GameObject* vehicle = CurrentPlayer.Get();
    if (vehicle == nullptr || EnterCarPos == nullptr || EnterCarPos1 == nullptr || Player == nullptr) {
        return false;
    }
    eng::Transform& frame = vehicle->GetTransform();
    const BoardingPath plan = BoardingPath::Of(frame, Player->Layer());
    const eng::Vector3 from = frame.InverseTransformPoint(Player->GetTransform().Position());
    const eng::Vector3 far = frame.InverseTransformPoint(EnterCarPos1->Position());
    const eng::Vector3 door = frame.InverseTransformPoint(EnterCarPos->Position());
    return plan.WalkLength(from, far) + plan.WalkLength(far, door) <=
           plan.WalkLength(from, door) + cFarSideDetour;
}

// Puts the timers and phase flags back to the start of the sequence. StartBoarding calls it before
// it raises EnterCar, so RunBoardingSteps does not meet door angles or timers left from an earlier
// boarding.
void GUIControls::ResetEnterCar() {
    DidRotateCarDoor = RotateCarDoor = false;
    StartEnterCarTimer = true;
    EnterCarTimer = cBoardingFallback;
    CarEnterMultiplier = 1.0f;
    CarExitMultiplier = 1.0f;
    CanResetPlayer = true;
    // The clock starts at 1, not 0, and runs only once the player is at the door. The thresholds
    // in RunBoardingSteps are therefore reached early: 1.4 comes 0.4 seconds after arrival and 2.0
    // comes one second after it.
    AnimationTimer = 1.0f;
    CarDoorRotation = 0.0f;
    StartAnimationTimer = StartCarDoorTimer = false;
    CarDoorTimer = 1.5f;
    // The door is probed as soon as the player gets there, not half a second after, as the last
    // boarding's probe left the timer.
    GetColliderPosTimer = 0.0f;
    ExitVelocityTimer = 0.0f;
    ExitCarTimer = 0.0f;
    SetExitVelocity = SetEnterPosY = SetExitPlayer = SetExitPlayerX = false;
}

// Prepares a boarding and starts the walk; RunBoardingSteps carries it on from there.
// CurrentPlayer must already be the vehicle, because the door spots, the door, the seat and the
// exit are all looked up among its children by name.
void GUIControls::StartBoarding(bool helicopter) {
    eng::GameObject* vehicle = CurrentPlayer.Get();
    if (vehicle == nullptr || Player == nullptr) {
        return;
    }
    eng::Transform& car = vehicle->GetTransform();
    eng::Transform& player = Player->GetTransform();
    EnterCarPos = car.Find("EnterPos");
    EnterCarPos1 = car.Find("EnterPos1");
    if (EnterCarPos != nullptr) {
        const float d = eng::Vector3::Distance(player.Position(), EnterCarPos->Position());
        // The ray starts half a unit above the player's position, so that it does not run along
        // the ground.
        const eng::Vector3 origin = player.Position() + eng::Vector3(0.0f, 0.5f, 0.0f);
        eng::RaycastHit hit;
        // For the helicopter, layer 0 is masked out, so colliders on that layer cannot hide its
        // door spot.
        const uint32_t mask = helicopter ? ~1u : eng::LayerMask::cEverything;
        if (eng::Physics::Raycast(origin, EnterCarPos->Position() - origin, hit, 100.0f, mask,
                                  eng::QueryTriggerInteraction::Ignore)) {
            // The door counts as in view only if the first thing hit is an object named
            // "EnterPos". Anything nearer, such as the vehicle's own body, sends the player to the
            // far-side point first.
            const bool reached =
                hit.collider != nullptr && hit.collider->GetGameObject().Name() == "EnterPos";
            EnterPos = reached ? EnterCarPos : EnterCarPos1;
        } else if (EnterPos != EnterCarPos && EnterPos != EnterCarPos1) {
            // Nothing was hit, so distance decides: within 0.5 the player goes straight to the
            // door. An EnterPos that already belongs to this vehicle is kept, while one left over
            // from another vehicle is replaced here.
            EnterPos = d <= 0.5f ? EnterCarPos : EnterCarPos1;
        }
    }
    CarDoor = car.Find("CarDoor");
    CarDoorHandle = CarDoor != nullptr ? CarDoor->Find("CarDoorHandle") : nullptr;
    if (CarDoor != nullptr) {
        // The opening step compares the door's actual yaw with its limit, so a door left ajar
        // would cut the opening short or skip it.
        SetDoorYaw(0.0f);
    }
    EnterTarget = car.Find("EnterTarget");
    flags::CarEnterExit::CarDoorHandle = CarDoorHandle;
    // From here on the player's local position and yaw are relative to the vehicle. The turn to
    // EnterPosRotation and the slide into the seat in RunBoardingSteps both depend on this.
    player.SetParent(&car, true);
    if (!helicopter) {
        if (eng::Transform* interior = car.Find("CarInterior")) {
            if (auto* renderer = interior->GetGameObject().GetComponent<eng::MeshRenderer>()) {
                renderer->SetEnabled(true);
            }
        }
    }
    if (PlayerAnimator != nullptr) {
        PlayerAnimator->SetBool("Aiming", false);
        PlayerAnimator->SetBool("Reloading", false);
        PlayerAnimator->SetBool("Crouch", false);
    }
    Show(WeaponButtons, false);
    if (AimTexture != nullptr) {
        AimTexture->SetEnabled(false);
    }
    flags::GunIK::EnterCar = true;
    ResetEnterCar();
    ExitPos = car.Find("ExitPos");
    if (!helicopter) {
        if (auto* controller = vehicle->GetComponent<eng::VehicleController>()) {
            controller->ExitCar = false;
        }
        EnterPosRotation = 30.0f;
        EnterHelicopter = false;
        // A car counts as traffic when it is neither named "Cars" nor tagged "MissionCar"; only
        // such a car has its steering told about the boarding.
        if (vehicle->Name() != "Cars" && !vehicle->CompareTag("MissionCar")) {
            if (auto* traffic = vehicle->GetComponent<SeekSteer>()) {
                traffic->EnterCar = true;
            }
        }
    } else {
        EnterPosRotation = 150.0f;
        EnterHelicopter = true;
    }
    if (eng::ThirdPersonUserControl* control = UserControl()) {
        control->EnterCar = true;
        control->EnterPos = EnterPos;
    }
    // Raised last, when all the targets are set. While it is on, OnSwitchCarClick ignores further
    // presses, so a boarding cannot be started twice.
    EnterCar = true;
}

// Casts a ray from the door spot along its own downward axis. For a car the start keeps the spot's
// x but takes y and z from the interior, while the helicopter uses the spot as it is. A miss gives
// 1, which is above the 0.4 that RunBoardingSteps accepts, so it counts as a failed probe.
float GUIControls::GetEnterColliderPosY() {
    if (CurrentPlayer == nullptr || CurrentPlayer.Get() == Player.Get() || EnterPos == nullptr) {
        return 1.0f;
    }
    eng::Transform& vehicle = CurrentPlayer->GetTransform();
    eng::Vector3 local = EnterPos->LocalPosition();
    if (!EnterHelicopter) {
        if (eng::Transform* interior = vehicle.Find("CarInterior")) {
            local = eng::Vector3(local.x, interior->LocalPosition().y, interior->LocalPosition().z);
        }
    }
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(vehicle.TransformPoint(local), -EnterPos->Up(), hit, 100.0f,
                              eng::LayerMask::cEverything, eng::QueryTriggerInteraction::Ignore)) {
        return hit.distance;
    }
    return 1.0f;
}

// The sideways counterpart of GetEnterColliderPosY, cast against the spot's right axis. Here the
// interior's y and z are used whenever the vehicle has an interior, the helicopter included.
float GUIControls::GetEnterColliderPosX() {
    if (CurrentPlayer == nullptr || CurrentPlayer.Get() == Player.Get() || EnterPos == nullptr) {
        return 1.0f;
    }
    eng::Transform& vehicle = CurrentPlayer->GetTransform();
    eng::Vector3 local = EnterPos->LocalPosition();
    if (eng::Transform* interior = vehicle.Find("CarInterior")) {
        local = eng::Vector3(local.x, interior->LocalPosition().y, interior->LocalPosition().z);
    }
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(vehicle.TransformPoint(local), -EnterPos->Right(), hit, 100.0f,
                              eng::LayerMask::cEverything, eng::QueryTriggerInteraction::Ignore)) {
        return hit.distance;
    }
    return 1.0f;
}

// Updates only the flag that belongs to the current mission and leaves the others as they were. An
// active player object counts as being on foot and clears the flag, so the player must be
// deactivated before this is called for a car being driven.
void GUIControls::GetCar() {
    const float mission = flags::CompleteMissions::CurrentMissionInt;
    const bool running = flags::CompleteMissions::MissionsCompleting;
    const bool onFoot = Player != nullptr && Player->ActiveSelf();
    eng::GameObject* vehicle = CurrentPlayer.Get();
    const auto firstBoxIs = [vehicle](const eng::Vector3& size) {
        if (vehicle == nullptr || vehicle->GetTransform().ChildCount() == 0) {
            return false;
        }
        auto* box = vehicle->GetTransform().GetChild(0)->GetGameObject().GetComponent<eng::BoxCollider>();
        // The car model is recognised by the exact size of the box on its first child. Resizing
        // that collider on a model without changing the matching numbers below would stop the
        // mission from recognising its car.
        return box != nullptr && box->Size() == size;
    };
    if (mission == 1.0f && running) {
        DrivingMission1Car = vehicle != nullptr && vehicle->Name() == "Mission1Car";
        if (onFoot) {
            DrivingMission1Car = false;
        }
    }
    if (mission == 3.0f && running) {
        DrivingMission4Car = onFoot ? false : firstBoxIs(eng::Vector3(0.022f, 0.045f, 0.01f));
    }
    // Missions 6 and 9 are checked by number alone, whereas 1 and 3 also need MissionsCompleting.
    if (mission == 6.0f) {
        DrivingMission6Car = onFoot ? false : firstBoxIs(eng::Vector3(2.4f, 1.6f, 6.3f));
    }
    if (mission == 9.0f) {
        DrivingMission9Car = onFoot ? false : firstBoxIs(eng::Vector3(2.2f, 1.4f, 4.2f));
    }
}

void GUIControls::DriveCar() {
    eng::GameObject* car = CurrentPlayer.Get();
    if (car == nullptr || Player == nullptr) {
        return;
    }
    // This has to come before GetCar further down, which reads an active player as being on foot
    // and would clear the mission-car flag.
    Player->SetActive(false);
    auto* controller = car->GetComponent<eng::VehicleController>();
    if (controller != nullptr) {
        // The controller is told to count grounded wheels only while ExitCar is set, and it gets
        // the address of the shared TotalColliders to work with, so leaving the car can see the
        // count.
        controller->CountGroundedWheels = [] { return GUIControls::ExitCar; };
        controller->GroundedWheelCount = &GUIControls::TotalColliders;
        controller->SetEnabled(true);
    }
    Show(PlayerControls, false);
    Show(DrivingControls, true);
    Show(HelicopterControls, false);
    Player->GetTransform().SetParent(&car->GetTransform(), true);
    if (PlayerPos != nullptr) {
        PlayerPos->GetTransform().SetParent(&car->GetTransform(), true);
        PlayerPos->GetTransform().SetLocalPosition(eng::Vector3::Zero());
    }
    // OnSwitchCarClick reads these flags: after this, the next press of the same button means
    // leaving the car, not boarding it.
    PlayerOnly = false;
    VehicleControlling = true;
    PlayerControlling = false;
    if (auto* body = car->GetComponent<eng::Rigidbody>()) {
        body->SetIsKinematic(false);
        body->SetInterpolation(eng::RigidbodyInterpolation::Interpolate);
        body->SetCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousDynamic);
        // A traffic car that stood for the player, or a car left behind, keeps the drag that held it
        // still; driven, it rolls freely again.
        body->SetDrag(cDrivenDrag);
        body->SetAngularDrag(cDrivenAngularDrag);
    }
    if (auto* damage = car->GetComponent<CarScript>()) {
        damage->SetEnabled(false);
    }
    if (eng::Transform* engine = car->GetTransform().Find("CarEngineAudio")) {
        if (auto* source = engine->GetGameObject().GetComponent<eng::AudioSource>()) {
            source->SetEnabled(false);
            AudioPitch = source->Pitch();
        }
    }
    const bool traffic = car->Name() != "Cars" && !car->CompareTag("MissionCar");
    eng::Transform& parts = car->GetTransform();
    SetBoxEnabled(parts.Find("Wheel Colliders"), false);
    if (traffic) {
        SetBoxEnabled(parts.Find("PlayerCol"), false);
    }
    SetBoxEnabled(parts.Find("EnterArea"), false);
    // After a full door sequence the chase camera is already running. It is switched on here for a
    // boarding that ended early through the fallback timer.
    if (!ChaseActive()) {
        SetCameras(false, true, false);
    }
    if (AimButton != nullptr) {
        AimButton->GetGameObject().SetActive(false);
    }
    SetEnterExitButton(true);
    // Mission cars keep their tag, because the traffic tests here and in StartBoarding tell them
    // apart by it.
    if (!car->CompareTag("MissionCar")) {
        if (car->Name() != "Cars") {
            if (auto* steer = car->GetComponent<SeekSteer>()) {
                steer->Drive = false;
                steer->SetEnabled(false);
            }
        }
        car->SetTag("PlayerCar");
        if (auto* box = car->GetComponentInChildren<eng::BoxCollider>(true)) {
            box->GetGameObject().SetTag("PlayerCar");
        }
    }
    if (auto* hint = car->GetComponent<EnterTextScript>()) {
        hint->SetEnabled(true);
    }
    for (eng::WheelCollider* wheel : car->GetComponentsInChildren<eng::WheelCollider>(true)) {
        wheel->SetEnabled(true);
        auto* marks = wheel->GetGameObject().GetComponent<eng::SkidMarkEmitter>();
        if (marks != nullptr && !marks->IsActiveAndEnabled()) {
            marks->SetEnabled(true);
        }
    }
    GetCar();
    SetEnterPosY = true;
    // Gravity still being on means the door step has not switched off the player's physics, as
    // happens when the fallback cuts in before the door opens. Otherwise both are already off and
    // nothing is done.
    if (auto* body = Player->GetComponent<eng::Rigidbody>(); body != nullptr && body->UseGravity()) {
        if (auto* capsule = Player->GetComponent<eng::CapsuleCollider>()) {
            capsule->SetEnabled(false);
        }
        body->SetUseGravity(false);
    }
    SetBoxEnabled(EnterCarPos, false);
    StartRotationTimer = true;
    RotationTimer = 0.3f;
    if (auto* source = car->GetComponentInChildren<eng::AudioSource>(true)) {
        source->SetEnabled(true);
    }
}

void GUIControls::TakeOver() {
    if (EnterHelicopter) {
        FlyHelicopter();
    } else {
        DriveCar();
    }
}

// Moves the boarding on by one frame's time. The phases follow one another through flags: walk to
// the door, probe it (InEnterPos), turn to face it (RotateCarDoor), open it (DidRotateCarDoor),
// slide into the seat while the door waits, shut it and take over. The fallback timer runs
// alongside and can end the sequence in any phase.
void GUIControls::RunBoardingSteps() {
    const float dt = Time::DeltaTime();
    eng::Transform* player = Player != nullptr ? &Player->GetTransform() : nullptr;
    if (player == nullptr) {
        return;
    }
    if (StartAnimationTimer) {
        AnimationTimer += dt;
    }
    if (EnterPos != nullptr && !RotateCarDoor) {
        if (EnterPos == EnterCarPos1) {
            // The body hid the door. The far-side point is a stop only where the way round passes it;
            // from the nose, the tail or a corner it is not, and the walk heads round to the door.
            if (EnterCarPos1 != nullptr &&
                (FlatDistance(player->Position(), EnterCarPos1->Position()) < 0.7f || !FarSideOnTheWay())) {
                EnterPos = EnterCarPos;
                if (eng::ThirdPersonUserControl* control = UserControl()) {
                    control->EnterPos = EnterCarPos;
                }
            }
        } else {
            const float roll = VehicleRoll();
            // The more the vehicle leans, the looser the arrival test. A roll of 3 or 358 degrees
            // needs the player within 0.15, a roll of 8 allows 0.2 and one of 45 allows 0.3.
            // Values from 300 up are treated as a small lean to the other side.
            const float radius = (roll <= 5.0f || roll >= 300.0f) ? 0.15f : (roll <= 10.0f ? 0.2f : 0.3f);
            if (FlatDistance(player->Position(), EnterPos->Position()) < radius && VehicleSpeed() <= 0.3f) {
                GetColliderPosTimer -= dt;
                if (GetColliderPosTimer <= 0.0f) {
                    const float p = GetEnterColliderPosY();
                    // A failed probe is repeated after half a second of standing in place, not
                    // every frame. If it keeps failing, the player waits here until the fallback
                    // timer takes the vehicle over.
                    GetColliderPosTimer = 0.5f;
                    if (p <= 0.4f) {
                        // Only the first good probe refills the timer. Probing goes on while the
                        // player turns, and a refill each time would put off the fallback for as
                        // long as the turn lasts.
                        if (!InEnterPos) {
                            // The door sequence takes about three seconds; after a walk round the
                            // body it gets its own five before the fallback, which is there for a
                            // boarding that is stuck, not for one that is slow.
                            EnterCarTimer = cBoardingFallback;
                        }
                        InEnterPos = true;
                        if (CanResetPlayer) {
                            Show(StickControls, false);
                            CanResetPlayer = false;
                        }
                        StartAnimationTimer = true;
                        if (eng::ThirdPersonUserControl* control = UserControl()) {
                            control->EnterCar = false;
                        }
                    }
                }
            }
        }
    }
    if (EnterPos != nullptr && !RotateCarDoor) {
        SteerRoundVehicle();
    }
    if (InEnterPos && !DidRotateCarDoor) {
        // Each frame covers a share of the remaining turn: at 0.02 seconds a frame it is a tenth,
        // so a yaw of 90 heading for 30 becomes 84.
        PlayerRotY = eng::Mathf::Lerp(player->LocalEulerAngles().y, EnterPosRotation, 5.0f * dt);
        player->SetLocalEulerAngles(eng::Vector3(0.0f, PlayerRotY, 0.0f));
        // Within 20 degrees is close enough to begin, since easing slows down near its goal. For a
        // car that is between 10 and 50 degrees, for the helicopter between 130 and 170. The turn
        // itself goes on until the door is open.
        if (EnterPosRotation - 20.0f < PlayerRotY && PlayerRotY < EnterPosRotation + 20.0f &&
            !RotateCarDoor) {
            flags::CarEnterExit::EnterCar = true;
            if (PlayerAnimator != nullptr) {
                PlayerAnimator->SetBool("EnterCar", true);
            }
            RotateCarDoor = true;
        }
    }
    // The time counts down only while the vehicle is nearly still, so a car that is still rolling
    // is not taken over by the clock.
    if (StartEnterCarTimer && VehicleSpeed() <= 0.3f) {
        EnterCarTimer -= dt;
        if (EnterCarTimer <= 0.0f) {
            // Whatever phase the door was in, the drive starts with it shut.
            CarDoorRotation = 0.0f;
            SetDoorYaw(0.0f);
            if (EnterHelicopter) {
                FlyHelicopter();
                // The clock may run out before the door has opened far enough to switch the
                // camera, so the switch is made here as well.
                SetCameras(false, false, true);
            } else {
                DriveCar();
            }
            EnterCar = false;
            StartEnterCarTimer = false;
            EnterCarTimer = cBoardingFallback;
        }
    }
    // A vehicle without a door or a handle never enters this block; its boarding is finished by
    // the fallback timer.
    if (EnterCar && RotateCarDoor && AnimationTimer > 1.4f && CarDoor != nullptr &&
        CarDoorHandle != nullptr) {
        player->SetLocalEulerAngles(eng::Vector3(0.0f, player->LocalEulerAngles().y, 0.0f));
        if (!DidRotateCarDoor) {
            const float y = CarDoor->LocalEulerAngles().y;
            // The limit is 10 degrees short of the angle the door eases towards, because easing
            // only creeps up on its goal. Heading for 50, a car door passes 40 after roughly half
            // a second.
            const float open = EnterHelicopter ? 70.0f : 40.0f;
            if (y < open) {
                CarDoorRotation =
                    eng::Mathf::LerpUnclamped(CarDoorRotation, EnterHelicopter ? 80.0f : 50.0f, 3.0f * dt);
                SetDoorYaw(CarDoorRotation);
                auto* capsule = Player->GetComponent<eng::CapsuleCollider>();
                auto* body = Player->GetComponent<eng::Rigidbody>();
                // The player is about to move through the bodywork, so the collider goes off, and
                // gravity with it so that the player does not fall. The check on the capsule makes
                // this happen once.
                if (capsule != nullptr && capsule->Enabled()) {
                    capsule->SetEnabled(false);
                    if (body != nullptr) {
                        body->SetUseGravity(false);
                    }
                }
                // The view changes once the door is visibly open. Testing which camera is active
                // keeps the switch from being repeated on every later frame.
                if (CarDoorRotation > 20.0f) {
                    if (!EnterHelicopter && OrbitActive()) {
                        SetCameras(false, true, false);
                        SetEnterPosY = true;
                    } else if (EnterHelicopter && !HelicopterCameraActive()) {
                        SetCameras(false, false, true);
                        SetEnterPosY = true;
                    }
                }
            } else {
                flags::CarEnterExit::EnterCar = false;
                DidRotateCarDoor = true;
                StartCarDoorTimer = true;
                CarDoorTimer = 1.5f;
                if (PlayerAnimator != nullptr) {
                    PlayerAnimator->SetBool("EnterCar", true);
                }
            }
        } else {
            if (CarDoorTimer <= 0.0f) {
                if (CarDoorRotation > 0.0f) {
                    // Easing towards 0 would get ever closer without arriving, so the goal lies
                    // just past it at -0.5. At 0.02 seconds a frame, 40 becomes 31.9, and some
                    // frames later the value drops below zero, which ends the closing.
                    CarDoorRotation = eng::Mathf::Lerp(CarDoorRotation, -0.5f, 10.0f * dt);
                    SetDoorYaw(CarDoorRotation);
                }
                if (CarDoorRotation <= 0.0f) {
                    SetDoorYaw(0.0f);
                    // Clearing EnterCar after the takeover closes this whole block for later
                    // frames and also skips the seat slide below in this one.
                    TakeOver();
                    EnterCar = false;
                }
            }
            if (EnterTarget != nullptr && AnimationTimer > 2.0f && EnterCar) {
                const eng::Vector3 local = player->LocalPosition();
                const eng::Vector3 seat = EnterTarget->LocalPosition();
                PlayerPosX = eng::Mathf::Lerp(local.x, seat.x, 2.0f * dt);
                PlayerPosY = eng::Mathf::Lerp(local.y, seat.y, 2.0f * dt);
                PlayerPosZ = eng::Mathf::Lerp(local.z, seat.z, 2.0f * dt);
                player->SetLocalPosition(eng::Vector3(PlayerPosX, PlayerPosY, PlayerPosZ));
                // PlayerRotY is carried on as a running value that may go below zero, so the
                // player turns down through 0 instead of the long way up. With a seat yaw of 350
                // the goal is -10, and a player at 30 gets there in about 1.3 seconds.
                if (PlayerRotY > EnterTarget->LocalEulerAngles().y - 360.0f) {
                    PlayerRotY -= 30.0f * dt;
                }
                player->SetLocalEulerAngles(eng::Vector3(0.0f, PlayerRotY, 0.0f));
                CarEnterMultiplier = eng::Mathf::Lerp(CarEnterMultiplier, 2.0f, 3.0f * dt);
                if (PlayerAnimator != nullptr) {
                    PlayerAnimator->SetFloat("CarEnterMultiplier", CarEnterMultiplier);
                }
            }
        }
    }
}

// One button both boards and leaves, and the mode flags decide which. Leaving only raises flags
// here and does not move the player. An exploded vehicle can be neither boarded nor left through
// the first branch, and the helicopter is available only inside its area and after its mission.
void GUIControls::OnSwitchCarClick() {
    GUIControls* self = this;
    eng::GameObject* vehicle = CurrentPlayer.Get();
    auto* damage = vehicle != nullptr ? vehicle->GetComponentInParent<CarScript>(true) : nullptr;
    const bool exploded = damage != nullptr && damage->DidExplode;
    if (vehicle != nullptr && !EnterCar && !ExitCar && !flags::CarEnterExit::HelicopterAreaEntered &&
        !exploded && !FlyingHelicopter) {
        if (PlayerControlling && PlayerOnly && !GamePaused) {
            self->StartBoarding(false);
        } else if (VehicleControlling && !PlayerOnly && !GamePaused && !ExitCar) {
            if (auto* controller = vehicle->GetComponent<eng::VehicleController>()) {
                controller->ExitCar = true;
            }
            flags::CameraOrbit::ResetCameraVelocity = 1.0f;
            // The count starts from 4 as ExitCar goes up, which is also the moment the
            // controller's CountGroundedWheels begins to answer true.
            TotalColliders = 4;
            ExitCar = true;
        }
    } else if (flags::CarEnterExit::HelicopterAreaEntered && !EnterCar && !ExitCar &&
               flags::CompleteMissions::CurrentMission > CarEnterExit::cHelicopterMission) {
        if (!FlyingHelicopter) {
            // StartBoarding takes its vehicle from CurrentPlayer, so the helicopter has to be put
            // there first.
            CurrentPlayer = eng::GameObject::Find("Helicopter");
            self->StartBoarding(true);
        } else {
            TotalColliders = 4;
            EnterHelicopter = true;
            flags::CameraOrbit::ResetCameraVelocity = 3.0f;
            ExitCar = true;
        }
    }
    Click();
}

} // namespace game

/*
 * Turns the player's input into motor torque, brake torque and steer angles on four wheel
 * colliders, then adds anti-roll, downforce and drag to the body. At start the wheel slots are
 * filled first, because grip and skid emitters are set up through them. Each fixed step counts the
 * grounded wheels, measures forward speed, reads the controls, drives the wheels and applies the
 * aids; the order matters, as later stages use the earlier numbers. The frame update takes speed,
 * gear and throttle from that step to shape the engine sound, and reads wheel contacts afresh for
 * the skid sound.
 */
#include "engine/kits/VehicleController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/kits/SkidMarkEmitter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>

namespace eng {

namespace {
constexpr float cKmhPerMs = 3.6f;
/// Below this forward speed (km/h) the brake pedal reverses instead of braking.
constexpr float cReverseBelowKmh = 3.0f;
/// Drag torque of a closed throttle on the driven wheels, N·m each.
constexpr float cEngineBraking = 60.0f;
/// The limiter fades the torque out over the last km/h below the top speed.
constexpr float cLimiterBand = 4.0f;
/// Pull of each gear relative to first: the box shifts as speed rises, so pull falls.
constexpr std::array<float, VehicleController::cGears> cGearPull = {1.0f, 0.85f, 0.72f, 0.62f, 0.55f};
/// How fast the rear grip comes back after the handbrake, in fractions of normal per second.
constexpr float cGripRecovery = 1.5f;
/// How fast the engine pitch follows its target, per second.
constexpr float cPitchFollow = 6.0f;
/// How fast the skid sound fades in and out, per second.
constexpr float cSkidFade = 8.0f;
} // namespace

// The clip is set here and not in Start, so it can be read from a car whose Start has not run yet.
VehicleController::VehicleController() : EngineClip(SoundBank::Get("CarEngine")) {}

void VehicleController::RegisterValues() {
    Registry& registry = Registry::Instance();
    registry.Shared("VehicleController.GasPressed", GasPressed);
    registry.Shared("VehicleController.BrakePressed", BrakePressed);
    registry.Shared("VehicleController.LeftPressed", LeftPressed);
    registry.Shared("VehicleController.RightPressed", RightPressed);
    registry.Shared("VehicleController.HandbrakePressed", HandbrakePressed);
    registry.Shared("VehicleController.PlayerThrottle", PlayerThrottle);
    registry.Shared("VehicleController.PlayerSteer", PlayerSteer);
    registry.Shared("VehicleController.PlayerHandbrake", PlayerHandbrake);
    registry.Shared("VehicleController.ShowDrift", ShowDrift);
    registry.Field("VehicleController", "mobileController", &VehicleController::mobileController);
    registry.Field("VehicleController", "ExitCar", &VehicleController::ExitCar);
}

void VehicleController::Start() {
    mBody = GetComponent<Rigidbody>();
    FindWheels();
    for (const Ref<WheelCollider>& wheel : Wheels) {
        // An emitter already on the wheel keeps its own threshold. A new one copies SkidSlip once,
        // so changing SkidSlip later affects the squeal but not the marks.
        if (wheel && wheel->GetGameObject().GetComponent<SkidMarkEmitter>() == nullptr) {
            wheel->GetGameObject().AddComponent<SkidMarkEmitter>()->SlipThreshold = SkidSlip;
        }
        if (wheel) {
            WheelFrictionCurve side = wheel->SidewaysFriction();
            side.stiffness = SideGrip;
            wheel->SetSidewaysFriction(side);
        }
    }
    // Must come after the loop above: this reads back the SideGrip just set, and the handbrake
    // code takes it as the normal grip of both rear wheels.
    if (const WheelCollider* rear = Wheels[RearLeft].Get()) {
        mRearSideStiffness = rear->SidewaysFriction().stiffness;
    }
    if (Transform* engine = GetTransform().Find("engineSound")) {
        mEngineSound = engine->GetGameObject().GetComponent<AudioSource>();
    }
    if (Transform* skid = GetTransform().Find("skidSound")) {
        mSkidSound = skid->GetGameObject().GetComponent<AudioSource>();
    }
    if (mEngineSound != nullptr) {
        if (!mEngineSound->Clip()) {
            mEngineSound->SetClip(EngineClip);
        }
        mEngineSound->SetLoop(true);
        mEngineSound->SetPitch(MinPitch);
        mEngineSound->Play();
    }
    if (mSkidSound != nullptr) {
        if (!mSkidSound->Clip()) {
            mSkidSound->SetClip(SoundBank::Get("TyreSkid"));
        }
        mSkidSound->SetLoop(true);
        // The skid loop starts silent; UpdateSounds starts it and raises its volume once a tyre
        // slides.
        mSkidSound->SetVolume(0.0f);
    }
}

void VehicleController::OnEnable() {
    // The Started test leaves the first start of the engine loop to Start, which looks up the
    // source and gives it its clip.
    if (Started() && mEngineSound != nullptr && !mEngineSound->IsPlaying()) {
        mEngineSound->Play();
    }
}

// Takes the engine's pull off the wheels but leaves their brake torque and steer angles as last
// set. The skid sound is muted here because the update that fades it no longer runs, and the
// smoothed steering is zeroed so the next driver starts from straight ahead.
void VehicleController::OnDisable() {
    for (const Ref<WheelCollider>& wheel : Wheels) {
        if (WheelCollider* w = wheel.Get()) {
            w->SetMotorTorque(0.0f);
        }
    }
    if (mSkidSound != nullptr) {
        mSkidSound->SetVolume(0.0f);
    }
    mSteer = 0.0f;
    mThrottle = 0.0f;
}

void VehicleController::FindWheels() {
    const Transform& car = GetTransform();
    for (WheelCollider* wheel : GetGameObject().GetComponentsInChildren<WheelCollider>(true)) {
        const Vector3 local =
            car.InverseTransformPoint(wheel->GetTransform().TransformPoint(wheel->Center()));
        // Picks the slot from the wheel's place in the car's own space: x -0.8, z 1.3 gives 0
        // (front left), and x 0.8, z -1.3 gives 2 + 1 = 3 (rear right). A slot that is already
        // filled is kept, so wheels assigned by hand win, and so does the first one found in a
        // corner.
        const int index = (local.z > 0.0f ? FrontLeft : RearLeft) + (local.x < 0.0f ? 0 : 1);
        if (!Wheels[index]) {
            Wheels[index] = wheel;
        }
    }
}

VehicleController::Controls VehicleController::ReadControls() const {
    Controls c;
    // In touch mode buttons and player axes are summed and then clamped, so gas and brake together
    // cancel to 0, and a button plus a full axis still gives 1.
    if (mobileController) {
        c.throttle = Mathf::Clamp((GasPressed ? 1.0f : 0.0f) - (BrakePressed ? 1.0f : 0.0f) + PlayerThrottle,
                                  -1.0f, 1.0f);
        c.steer = Mathf::Clamp((RightPressed ? 1.0f : 0.0f) - (LeftPressed ? 1.0f : 0.0f) + PlayerSteer,
                               -1.0f, 1.0f);
        c.handbrake = HandbrakePressed || PlayerHandbrake;
    } else {
        c.throttle = VirtualInput::GetAxis("Vertical");
        c.steer = VirtualInput::GetAxis("Horizontal");
        c.handbrake = Input::GetKey(KeyCode::Space);
    }
    // Applied last so that it overrides either input mode; steering still answers.
    if (ExitCar) {
        c.throttle = 0.0f;
        c.handbrake = true;
    }
    return c;
}

void VehicleController::FixedUpdate() {
    // Without a body there is no drive, no aids and no wheel count, while Update goes on posing
    // meshes and running the sounds.
    if (mBody == nullptr) {
        return;
    }
    const float dt = Time::FixedDeltaTime();
    // The body's own centre comes from its colliders once it has been through a physics step (the
    // first fixed update may run before it); sink it below them.
    if (!mMassPlaced && mFixedSteps++ > 0) {
        mMassPlaced = true;
        mBody->SetCenterOfMass(mBody->CenterOfMass() - Vector3::Up() * CenterOfMassDrop);
    }
    mGrounded = 0;
    for (const Ref<WheelCollider>& wheel : Wheels) {
        mGrounded += wheel && wheel->IsGrounded() ? 1 : 0;
    }
    // Both the callback and the pointer must be set. While the callback answers false the target
    // keeps its last value.
    if (CountGroundedWheels && GroundedWheelCount != nullptr && CountGroundedWheels()) {
        *GroundedWheelCount = mGrounded;
    }
    const Vector3 velocity = mBody->Velocity();
    mForwardKmh = Vector3::Dot(velocity, GetTransform().Forward()) * cKmhPerMs;
    ApplyDrive(ReadControls(), dt);
    ApplyAids(velocity.Magnitude());
}

void VehicleController::ApplyDrive(const Controls& controls, float dt) {
    // At 3.5 locks per second, going from straight to full lock takes about 0.29 s. The lock
    // itself narrows with speed: at 60 of 120 km/h it is halfway between 32 and 9 degrees, 20.5.
    mSteer = Mathf::MoveTowards(mSteer, controls.steer, SteerRate * dt);
    const float speedShare = Mathf::Clamp01(std::fabs(mForwardKmh) / TopSpeed);
    const float lock = Mathf::Lerp(MaxSteerAngle, TopSpeedSteerAngle, speedShare);
    for (int i : {FrontLeft, FrontRight}) {
        if (WheelCollider* w = Wheels[i].Get()) {
            w->SetSteerAngle(mSteer * lock);
        }
    }

    // Gears split the top speed evenly: 60 of 120 km/h gives 2.5, cut to index 2, third gear. At
    // top speed the product is 5, which the clamp holds at 4, the last entry of cGearPull.
    mGear = Mathf::Clamp(static_cast<int>(speedShare * cGears), 0, cGears - 1);
    float motor = 0.0f;
    float brake = 0.0f;
    const float throttle = controls.throttle;
    if (throttle > 0.0f) {
        // Gas while rolling backwards faster than 3 km/h brakes first; the motor takes over once
        // the car is slower than that.
        if (mForwardKmh < -cReverseBelowKmh) {
            brake = BrakeTorque * throttle;
        } else {
            // Full torque up to 116 km/h, half at 118 and none from 120 on.
            const float limiter = Mathf::Clamp01((TopSpeed - mForwardKmh) / cLimiterBand);
            motor = MotorTorque * cGearPull[static_cast<size_t>(mGear)] * throttle * limiter;
        }
    } else if (throttle < 0.0f) {
        // Brought to a stop by the brake, the car waits for the pedal to stay down a moment before it
        // backs away, so braking to a standstill does not roll into a reverse.
        const bool standing = std::fabs(mForwardKmh) <= cReverseBelowKmh;
        // Counts only while the car is within 3 km/h of standstill. Rolling forwards faster resets
        // the count; rolling backwards faster sets it to the full hold, so a car already reversing
        // that slows below 3 km/h keeps its motor instead of braking.
        mBrakeHeldStill = standing ? mBrakeHeldStill + dt : (mForwardKmh < 0.0f ? ReverseHold : 0.0f);
        if (mForwardKmh > cReverseBelowKmh || (standing && mBrakeHeldStill < ReverseHold)) {
            brake = BrakeTorque * -throttle;
        } else {
            // The forward speed is negative here: at -28 km/h this gives (30 - 28) / 4 = 0.5, and
            // at -30 it gives 0. The gear pull is not used in reverse.
            const float limiter = Mathf::Clamp01((ReverseSpeed + mForwardKmh) / cLimiterBand);
            motor = MotorTorque * throttle * limiter;
        }
    }
    if (throttle >= 0.0f) {
        mBrakeHeldStill = 0.0f;
    }
    mThrottle = std::fabs(throttle);

    const bool frontDriven = Drive != DriveWheels::Rear;
    const bool rearDriven = Drive != DriveWheels::Front;
    // The torque is shared, not repeated: 2000 N·m makes 1000 on each of two driven wheels or 500
    // on each of four.
    const float driven = static_cast<float>((frontDriven ? 2 : 0) + (rearDriven ? 2 : 0));
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = Wheels[static_cast<size_t>(i)].Get();
        if (w == nullptr) {
            continue;
        }
        const bool rear = i >= RearLeft;
        const bool isDriven = rear ? rearDriven : frontDriven;
        w->SetMotorTorque(isDriven ? motor / driven : 0.0f);
        float wheelBrake = brake;
        // Coasting only. The foot brake is zero at zero throttle, so nothing is lost by replacing
        // it.
        if (throttle == 0.0f && isDriven) {
            wheelBrake = cEngineBraking;
        }
        // The handbrake holds the rear wheels; when the player is leaving, the front wheels are
        // braked too, with the foot brake's torque. Taking the larger value keeps a harder foot
        // brake in force.
        if (controls.handbrake && (rear || ExitCar)) {
            wheelBrake = Mathf::Max(wheelBrake, rear ? HandbrakeTorque : BrakeTorque);
        }
        // Rear motor torque is dropped so the engine does not work against the handbrake; driven
        // front wheels keep pulling.
        if (controls.handbrake && rear) {
            w->SetMotorTorque(0.0f);
        }
        w->SetBrakeTorque(wheelBrake);
        if (rear) {
            WheelFrictionCurve side = w->SidewaysFriction();
            // Grip falls at once but returns gradually: with the defaults from 1.7 to 0.765, then
            // back at 1.5 per second in about 0.62 s, so the tail does not snap straight on
            // release.
            const float target = controls.handbrake ? mRearSideStiffness * HandbrakeGrip : mRearSideStiffness;
            side.stiffness =
                controls.handbrake ? target : Mathf::MoveTowards(side.stiffness, target, cGripRecovery * dt);
            w->SetSidewaysFriction(side);
        }
    }
}

void VehicleController::ApplyAids(float speed) {
    if (WheelCollider* fl = Wheels[FrontLeft].Get(); fl != nullptr && Wheels[FrontRight]) {
        ApplyAntiRoll(*fl, *Wheels[FrontRight]);
    }
    if (WheelCollider* rl = Wheels[RearLeft].Get(); rl != nullptr && Wheels[RearRight]) {
        ApplyAntiRoll(*rl, *Wheels[RearRight]);
    }
    const Vector3 up = GetTransform().Up();
    // The force points along the car's own down axis, so it is left out when no wheel touches the
    // ground. It grows with the square of speed: 2250 N at 30 m/s.
    if (mGrounded > 0) {
        mBody->AddForce(-up * (Downforce * speed * speed));
    }
    const Vector3 velocity = mBody->Velocity();
    mBody->AddForce(-velocity * (AirDrag * speed));
}

void VehicleController::ApplyAntiRoll(WheelCollider& left, WheelCollider& right) {
    // Travel 0 is fully compressed, 1 fully extended; the bar pushes the compressed side's body up less.
    const auto travel = [](const WheelCollider& w, WheelHit& hit) {
        // A wheel in the air counts as fully extended, so the other wheel of the axle still feels
        // the bar.
        if (!w.GetGroundHit(hit)) {
            return 1.0f;
        }
        const Vector3 local = w.GetTransform().InverseTransformPoint(hit.point);
        // With the wheel centre at 0, the contact at -0.45 and a radius of 0.35, the hub hangs 0.1
        // m down, half of a 0.2 m suspension. The small floor below avoids dividing by a zero
        // suspension distance.
        const float hub = (w.Center().y - local.y) - w.Radius();
        return Mathf::Clamp01(hub / Mathf::Max(w.SuspensionDistance(), 1e-3f));
    };
    WheelHit leftHit;
    WheelHit rightHit;
    // Left at 0.2 and right at 0.8 gives -5400 N: the compressed left side is pushed up by 5400
    // and the extended right side pulled down by the same, which levels the body. A wheel off the
    // ground gets no force.
    const float force = (travel(left, leftHit) - travel(right, rightHit)) * AntiRoll;
    if (left.IsGrounded()) {
        mBody->AddForceAtPosition(left.GetTransform().Up() * -force, left.GetTransform().Position());
    }
    if (right.IsGrounded()) {
        mBody->AddForceAtPosition(right.GetTransform().Up() * force, right.GetTransform().Position());
    }
}

void VehicleController::Update() {
    for (size_t i = 0; i < Wheels.size(); ++i) {
        WheelCollider* w = Wheels[i].Get();
        Transform* mesh = WheelMeshes[i].Get();
        if (w != nullptr && mesh != nullptr) {
            Vector3 position;
            Quaternion rotation;
            w->GetWorldPose(position, rotation);
            mesh->SetPositionAndRotation(position, rotation);
        }
    }
    UpdateSounds(Time::DeltaTime());
}

void VehicleController::UpdateSounds(float dt) {
    mMaxSlip = 0.0f;
    for (const Ref<WheelCollider>& wheel : Wheels) {
        WheelHit hit;
        if (wheel && wheel->GetGroundHit(hit)) {
            const float slip =
                std::sqrt(hit.forwardSlip * hit.forwardSlip + hit.sidewaysSlip * hit.sidewaysSlip);
            // Keeps the worst tyre, with forward and sideways slip combined as one length: 3 and 4
            // m/s count as 5.
            mMaxSlip = Mathf::Max(mMaxSlip, slip);
        }
    }
    if (mEngineSound != nullptr) {
        // Revs climb through each gear and drop at the shift; higher gears sit a little higher.
        const float share = Mathf::Clamp01(std::fabs(mForwardKmh) / TopSpeed) * cGears;
        // Speed and gear come from the same fixed step, so this runs from 0 just after a shift up
        // to 1 at the next one.
        const float rev = share - static_cast<float>(mGear);
        const float gearLift = static_cast<float>(mGear) / static_cast<float>(cGears - 1);
        const float load = 0.1f * mThrottle;
        // The weights add up to 1.05, hence the clamp. At 60 km/h in third gear on full throttle,
        // 0.325 + 0.15 + 0.1 = 0.575, a pitch of 1.39 with the defaults.
        const float target =
            MinPitch + (MaxPitch - MinPitch) * Mathf::Clamp01(0.65f * rev + 0.3f * gearLift + load);
        mPitch = Mathf::Lerp(mPitch, target, cPitchFollow * dt);
        mEngineSound->SetPitch(mPitch);
    }
    if (mSkidSound != nullptr) {
        // Silent up to a slip of 2.5 m/s, half volume at 3.75 and full at 5. The loop is not
        // stopped when the slide ends, only faded to zero.
        const float wanted = Mathf::Clamp01((mMaxSlip - SkidSlip) / SkidSlip);
        mSkidSound->SetVolume(Mathf::MoveTowards(mSkidSound->Volume(), wanted, cSkidFade * dt));
        if (wanted > 0.0f && !mSkidSound->IsPlaying()) {
            mSkidSound->Play();
        }
    }
}

} // namespace eng

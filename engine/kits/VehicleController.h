// The player's car: four wheel colliders driven from the HUD's driving buttons or the keyboard, with a
// five-gear engine sound, tyre squeal and the aids that keep it on its wheels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <array>
#include <functional>
#include <memory>

namespace eng {

class AudioClip;
class AudioSource;
class Rigidbody;
class WheelCollider;

/// Which wheels the engine turns.
enum class DriveWheels { Rear, Front, All };

/// Drives the Rigidbody on its object through four WheelColliders below it. Enabled while the player
/// drives the car; disabled, it leaves the wheels to whoever owns the car.
///
/// The game wires it like this:
///
///     car->CountGroundedWheels = [] { return GUIControls::ExitCar; };
///     car->GroundedWheelCount = &GUIControls::TotalColliders;
///     VehicleController::ShowDrift = quality > 0;
///
/// and the HUD's driving buttons write GasPressed, BrakePressed, LeftPressed, RightPressed and
/// HandbrakePressed on pointer down and up. The children "engineSound" (required for engine sound) and
/// "skidSound" (optional) carry AudioSources; a source without a clip gets the engine or skid loop.
class VehicleController : public Component {
public:
    /// Wheel order: front left, front right, rear left, rear right.
    enum WheelIndex { FrontLeft, FrontRight, RearLeft, RearRight };
    /// The wheels; any left empty are found at start among the children by their place on the car.
    std::array<Ref<WheelCollider>, 4> Wheels;
    /// Optional wheel meshes, posed on their wheels every frame.
    std::array<Ref<Transform>, 4> WheelMeshes;
    DriveWheels Drive = DriveWheels::Rear;

    /// Touch (true) or keyboard: "Horizontal" steers, "Vertical" drives and brakes, Space is the handbrake.
    bool mobileController = true;
    /// The player is leaving: no throttle and the handbrake held.
    bool ExitCar = false;

    /// Forward speed in km/h the engine stops pushing at, and the reverse limit.
    float TopSpeed = 120.0f;
    float ReverseSpeed = 30.0f;
    /// Seconds the brake must stay held at a standstill before the car starts to reverse.
    float ReverseHold = 0.5f;
    /// Engine torque in N·m shared by the driven wheels, in first gear.
    float MotorTorque = 2000.0f;
    /// Brake torque in N·m per wheel for the foot brake, and on each rear wheel for the handbrake.
    float BrakeTorque = 2500.0f;
    float HandbrakeTorque = 5000.0f;
    /// Front wheel steer angle in degrees at rest and at top speed.
    float MaxSteerAngle = 32.0f;
    float TopSpeedSteerAngle = 9.0f;
    /// How fast the steering follows the buttons, in full locks per second.
    float SteerRate = 3.5f;
    /// How far below the colliders' centre the mass sits, in metres (low: hard to roll over).
    float CenterOfMassDrop = 0.3f;
    /// Anti-roll bar stiffness in newtons per full difference of suspension travel across an axle.
    float AntiRoll = 9000.0f;
    /// Downforce in newtons per (m/s)² of speed, and air drag in the same units.
    float Downforce = 2.5f;
    float AirDrag = 0.45f;
    /// Sideways grip of every tyre (its friction curve's stiffness), set on the wheels at start: a street
    /// corner can be taken at about 50 km/h.
    float SideGrip = 1.7f;
    /// Rear side grip while the handbrake is held, as a fraction of normal.
    float HandbrakeGrip = 0.45f;
    /// Combined tyre slip in m/s above which a wheel squeals.
    float SkidSlip = 2.5f;
    /// Engine sound pitch at idle and at the top of a gear.
    float MinPitch = 0.7f;
    float MaxPitch = 1.9f;

    /// The engine loop, read by the game for the sound of cars nobody drives.
    std::shared_ptr<AudioClip> EngineClip;
    /// While it answers true, every fixed step writes the number of grounded wheels (0 to 4) to
    /// *GroundedWheelCount.
    std::function<bool()> CountGroundedWheels;
    int* GroundedWheelCount = nullptr;

    /// The HUD's driving buttons, held down or not (one HUD drives whichever car is enabled).
    static inline bool GasPressed = false;
    static inline bool BrakePressed = false;
    static inline bool LeftPressed = false;
    static inline bool RightPressed = false;
    static inline bool HandbrakePressed = false;
    /// The player's keyboard or controller, added to the HUD's buttons in touch mode so that a car takes
    /// either at once: throttle and steer in [-1, 1] (negative brake / reverse and left).
    static inline float PlayerThrottle = 0.0f;
    static inline float PlayerSteer = 0.0f;
    static inline bool PlayerHandbrake = false;
    /// Tyre smoke from sliding wheels of the player's cars.
    static inline bool ShowDrift = true;
    /// "VehicleController.GasPressed" ... "VehicleController.ShowDrift" in the registry.
    static void RegisterValues();

    VehicleController();

    /// Speed of the body along the car's forward axis in km/h (negative when reversing).
    float ForwardSpeedKmh() const { return mForwardKmh; }
    /// Gear of the automatic box, 1 to 5.
    int Gear() const { return mGear + 1; }
    /// Wheels that touched the ground in the last physics step.
    int GroundedWheels() const { return mGrounded; }
    /// Steering in [-1, 1] after smoothing (negative left).
    float Steer() const { return mSteer; }
    /// The wheel slipping most, in m/s.
    float MaxSlip() const { return mMaxSlip; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

    /// Number of gears of the automatic box.
    static constexpr int cGears = 5;

private:
    struct Controls {
        float throttle = 0.0f;
        float steer = 0.0f;
        bool handbrake = false;
    };
    Controls ReadControls() const;
    void FindWheels();
    void ApplyDrive(const Controls& controls, float dt);
    void ApplyAids(float speed);
    void ApplyAntiRoll(WheelCollider& left, WheelCollider& right);
    void UpdateSounds(float dt);

    Rigidbody* mBody = nullptr;
    AudioSource* mEngineSound = nullptr;
    AudioSource* mSkidSound = nullptr;
    float mRearSideStiffness = 1.0f;
    float mSteer = 0.0f;
    float mForwardKmh = 0.0f;
    float mThrottle = 0.0f;
    float mBrakeHeldStill = 0.0f;
    float mMaxSlip = 0.0f;
    float mPitch = 0.7f;
    int mGear = 0;
    int mGrounded = 0;
    int mFixedSteps = 0;
    bool mMassPlaced = false;
};

} // namespace eng

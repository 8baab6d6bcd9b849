// The helicopter's flight model and missile launcher.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "flags/HelicopterControls.h"

#include <memory>
#include <vector>

namespace eng {
class AudioClip;
class Button;
} // namespace eng

namespace game {

/// The helicopter's flight component: a rigid body lifted by the main rotor along its own up axis and
/// turned by torques, with a tail rotor that cancels the main rotor's yaw. One shared throttle drives the
/// lift, the rotor spin and the engine pitch. Its control array is written by the six helicopter buttons.
class HelicopterControls : public eng::Component, public flags::HelicopterControls {
public:
    /// Scene: the rotor meshes, spun each frame.
    eng::Ref<eng::GameObject> main_Rotor_Object;
    eng::Ref<eng::GameObject> tail_Rotor_Object;
    /// Lift in newtons at full throttle.
    float max_Rotor_Force = 22241.107f;
    /// Main rotor spin at full throttle, degrees per second.
    float max_Rotor_Velocity = 7200.0f;
    /// Main rotor angle in degrees; grows without bound.
    float rotor_Rotation = 0.0f;
    /// Tail torque scale.
    float max_tail_Rotor_Force = 15000.0f;
    /// Tail rotor spin at full throttle, degrees per second.
    float max_Tail_Rotor_Velocity = 2200.0f;
    /// Tail rotor balance: the value that cancels the main rotor's yaw, less the yaw input.
    float tail_Rotor_Velocity = 0.0f;
    float tail_Rotor_Rotation = 0.0f;
    /// Pitch and roll torque factors.
    float forward_Rotor_Torque_Multiplier = 0.5f;
    float sideways_Rotor_Torque_Multiplier = 0.5f;
    /// Inside the ceiling volume: the lift uses cCeilingThrottle.
    bool SlowDownRotor = false;
    /// The throttle the lift uses.
    float NewRotorVelocity = 0.0f;
    /// The touch buttons fly the helicopter.
    bool MobileFlying = false;
    /// Yaw and roll inputs from the buttons.
    float HorizontalMobileInput = 0.0f;
    float VerticalMobileInput = 0.0f;
    /// The last one-shot sound objects made.
    eng::Ref<eng::GameObject> CrashSoundObject;
    eng::Ref<eng::GameObject> LandingSoundObject;
    /// Scene: the clips of the one-shot sounds.
    std::shared_ptr<eng::AudioClip> CrashSound;
    std::shared_ptr<eng::AudioClip> LandingSound;
    /// Sound requests raised by contacts and served by the next frame.
    bool PlayCrashSound = false;
    bool PlayLandingSound = false;
    /// Torque of the last physics step, in the helicopter's own axes.
    eng::Vector3 torqueValue;
    /// Scene: the right and left missile templates.
    eng::PrefabRef MissileR;
    eng::PrefabRef MissileL;
    /// Scene: the point both missiles turn towards.
    eng::Ref<eng::Transform> HelicopterAimTarget;
    /// Scene: the launch points.
    eng::Ref<eng::Transform> MissileRLocation;
    eng::Ref<eng::Transform> MissileLLocation;
    /// Launch positions, refreshed each frame.
    eng::Vector3 MissileRLocationV3;
    eng::Vector3 MissileLLocationV3;
    /// Missile push factor: each missile gets a force of ten times this along its nose.
    float MissileSpeed = 10.0f;
    /// The launcher is ready.
    bool CanFireMissile = false;
    /// The launcher countdown runs.
    bool StartMissileFireTimer = false;
    float MissileFireTimer = cLauncherDelay;
    /// Scene: the fire button.
    eng::Ref<eng::Button> HelicopterFire;

    static constexpr int cControlCount = 12;
    /// Seconds between a press and the launch, and between a launch and the next ready launcher.
    static constexpr float cLauncherDelay = 0.3f;
    static constexpr float cMissileLife = 5.0f;
    /// Throttle the lift uses above the ceiling.
    static constexpr float cCeilingThrottle = 0.3f;
    /// Tilt beyond which the helicopter stops levelling itself, degrees.
    static constexpr float cLevellingLimit = 80.0f;
    static constexpr float cSoundMinDistance = 10.0f;

    /// The fire button: asks for a pair of missiles when the launcher is ready.
    void OnHelicopterFireClick();
    /// The throttle at which the lift equals the weight.
    float HoverThrottle() const;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    /// Registers the shared flags and one name per control entry ("HelicopterControls.ControlBools[4]").
    static void Register();

private:
    bool Control(int entry) const;
    void LaunchMissiles();
    void ApplyTouchInputs(float dt, float hover, float balance);
};

} // namespace game

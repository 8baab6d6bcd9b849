/*
 * Flies a helicopter from an array of button states and fires its missiles in pairs. Update reads
 * the buttons into the throttle, the yaw and roll inputs and the tail balance; FixedUpdate turns
 * those into a force and a torque on the body. Trigger and collision callbacks only set flags,
 * which later steps act on. A missile press likewise only sets flags, and Update launches once the
 * countdown ends. Start must run before the buttons count, because it sizes ControlBools.
 */
#include "vehicles/HelicopterControls.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "flags/GUIControls.h"
#include "scene/OneShotSound.h"

#include <string>

namespace game {

using eng::Mathf;
using eng::Vector3;

void HelicopterControls::Start() {
    NewRotorVelocity = rotor_Velocity;
    MobileFlying = true;
    PlayCrashSound = false;
    PlayLandingSound = false;
    CanFireMissile = true;
    FiredMissles = false;
    // The array is shared by the class, so this also clears presses left over from an earlier
    // instance.
    ControlBools.assign(cControlCount, false);
    if (HelicopterFire) {
        HelicopterFire->OnClick().AddListener([this] { OnHelicopterFireClick(); });
    }
    SetEnabled(true);
}

// A press during the countdown is dropped, not queued. Clearing CanFireMissile here is what delays
// the launch: Update waits for the timer to set it again. A press at 0 s thus launches at about
// 0.3 s, and the launcher is ready again at about 0.6 s.
void HelicopterControls::OnHelicopterFireClick() {
    if (!CanFireMissile) {
        return;
    }
    FiredMissles = true;
    CanFireMissile = false;
    StartMissileFireTimer = true;
}

// Solves max_Rotor_Force * throttle = mass * gravity for the throttle. A mass of 1000 under
// gravity 9.81 gives 9810 / 22241.107, about 0.44. Without a body the result is 0, so the hover
// controls then ease the throttle towards zero.
float HelicopterControls::HoverThrottle() const {
    const auto* body = GetComponent<eng::Rigidbody>();
    const float mass = body != nullptr ? body->Mass() : 0.0f;
    return mass * Mathf::Abs(eng::Physics::Gravity().y) / max_Rotor_Force;
}

bool HelicopterControls::Control(int entry) const {
    // A negative entry becomes a huge unsigned index, so the one size check rejects it along with
    // entries past the end.
    const auto index = static_cast<size_t>(entry);
    return index < ControlBools.size() && ControlBools[index];
}

void HelicopterControls::Update() {
    const float dt = eng::Time::DeltaTime();
    if (eng::Input::GetDevKeyDown(eng::KeyCode::W)) {
        OnHelicopterFireClick();
    }
    if (MissileRLocation) {
        MissileRLocationV3 = MissileRLocation->Position();
    }
    if (MissileLLocation) {
        MissileLLocationV3 = MissileLLocation->Position();
    }
    if (StartMissileFireTimer) {
        MissileFireTimer -= dt;
        if (MissileFireTimer <= 0.0f) {
            CanFireMissile = true;
            MissileFireTimer = cLauncherDelay;
            StartMissileFireTimer = false;
        }
    }
    // Needs both flags: the press sets one and the finished countdown the other, so a launcher
    // that is ready but unasked does not fire.
    if (FiredMissles && CanFireMissile) {
        LaunchMissiles();
    }

    eng::Scene& scene = GetGameObject().GetScene();
    const Vector3 rotorPosition =
        main_Rotor_Object ? main_Rotor_Object->GetTransform().Position() : GetTransform().Position();
    if (PlayCrashSound) {
        CrashSoundObject =
            OneShotSound::Play(scene, "Crash Sound", rotorPosition, CrashSound, cSoundMinDistance);
        PlayCrashSound = false;
    }
    if (PlayLandingSound) {
        LandingSoundObject =
            OneShotSound::Play(scene, "Landing Sound", rotorPosition, LandingSound, cSoundMinDistance);
        PlayLandingSound = false;
    }

    rotor_Rotation += max_Rotor_Velocity * rotor_Velocity * dt;
    tail_Rotor_Rotation += max_Tail_Rotor_Velocity * rotor_Velocity * dt;

    const float hover = HoverThrottle();
    // Tail setting whose torque equals the main rotor's: at throttle 0.5, 22241.107 * 0.5 / 15000
    // is about 0.74. While the throttle is steady, a yaw input subtracted from it is left over in
    // FixedUpdate as a net yaw of 15000 times that input.
    const float balance = max_Rotor_Force * rotor_Velocity / max_tail_Rotor_Force;
    if (MobileFlying) {
        ApplyTouchInputs(dt, hover, balance);
    }

    auto* engineSound = GetComponent<eng::AudioSource>();
    if (engineSound != nullptr) {
        engineSound->SetPitch(rotor_Velocity);
    }
    // Inside the ceiling volume only the lift is replaced, even when the throttle is below 0.3;
    // spin, sound and torque still follow rotor_Velocity.
    NewRotorVelocity = SlowDownRotor ? cCeilingThrottle : rotor_Velocity;

    const eng::Quaternion body = GetTransform().Rotation();
    if (main_Rotor_Active && main_Rotor_Object) {
        main_Rotor_Object->GetTransform().SetRotation(
            body * eng::Quaternion::AngleAxis(rotor_Rotation, Vector3::Up()));
    }
    if (tail_Rotor_Active && tail_Rotor_Object) {
        tail_Rotor_Object->GetTransform().SetRotation(
            body * eng::Quaternion::AngleAxis(tail_Rotor_Rotation, Vector3::Forward()));
    }
    rotor_Velocity = Mathf::Clamp(rotor_Velocity, 0.0f, 1.0f);
}

// In each yaw and roll pair the release entry is tested after its press, so it wins when both are
// set. With no entry set, an input keeps its last value. Entry 5 lies outside the flying test, so
// that release also works when not flying.
void HelicopterControls::ApplyTouchInputs(float dt, float hover, float balance) {
    const bool flying = flags::GUIControls::FlyingHelicopter;
    if (flying) {
        if (Control(0)) {
            // The 0.01 is added per frame whatever its length, and the rest scales with time: at
            // 0.02 s the step is 0.01 + 0.99 * 0.004, about 0.014.
            rotor_Velocity += Mathf::Lerp(0.01f, 1.0f, 0.2f * dt);
            auto* engineSound = GetComponent<eng::AudioSource>();
            if (engineSound != nullptr && !engineSound->IsPlaying()) {
                engineSound->Play();
            }
        }
        if (Control(1)) {
            rotor_Velocity = Mathf::Lerp(rotor_Velocity, hover, 10.0f * dt);
        }
        if (Control(2)) {
            rotor_Velocity += Mathf::Lerp(0.0f, -1.0f, 0.2f * dt);
        }
        if (Control(3)) {
            rotor_Velocity = Mathf::Lerp(rotor_Velocity, hover, 10.0f * dt);
        }
        if (Control(4)) {
            // Starts from 0 every time instead of building up: at 0.02 s the input is -0.2 for as
            // long as the entry is set.
            HorizontalMobileInput = Mathf::Lerp(0.0f, -1.0f, 10.0f * dt);
        }
    }
    if (Control(5)) {
        HorizontalMobileInput = 0.0f;
    }
    if (Control(6)) {
        HorizontalMobileInput = Mathf::Lerp(0.0f, 1.0f, 10.0f * dt);
    }
    if (Control(7)) {
        HorizontalMobileInput = 0.0f;
    }
    tail_Rotor_Velocity = balance - HorizontalMobileInput;
    if (Control(8)) {
        VerticalMobileInput = Mathf::Lerp(0.0f, 1.0f, 50.0f * dt);
    }
    if (Control(9)) {
        VerticalMobileInput = 0.0f;
    }
    if (Control(10)) {
        VerticalMobileInput = Mathf::Lerp(0.0f, -1.0f, 50.0f * dt);
    }
    if (Control(11)) {
        VerticalMobileInput = 0.0f;
    }
}

void HelicopterControls::LaunchMissiles() {
    eng::Scene& scene = GetGameObject().GetScene();
    const struct {
        const eng::PrefabRef& prefab;
        Vector3 position;
    } launches[] = {{MissileR, MissileRLocationV3}, {MissileL, MissileLLocationV3}};
    for (const auto& launch : launches) {
        if (!launch.prefab) {
            continue;
        }
        eng::GameObject* missile =
            launch.prefab->Instantiate(scene, launch.position, eng::Quaternion::Identity());
        if (missile == nullptr) {
            continue;
        }
        // Turned before the push, because the force follows the missile's own forward; with no
        // target it keeps the identity rotation it was made with.
        if (HelicopterAimTarget) {
            missile->GetTransform().LookAt(*HelicopterAimTarget);
        }
        if (!missile->ActiveSelf()) {
            missile->SetActive(true);
        }
        if (auto* body = missile->GetComponent<eng::Rigidbody>()) {
            body->AddForce(missile->GetTransform().Forward() * (MissileSpeed * 10.0f));
        }
        scene.Destroy(missile, cMissileLife);
    }
    CanFireMissile = false;
    StartMissileFireTimer = true;
    FiredMissles = false;
}

void HelicopterControls::FixedUpdate() {
    auto* body = GetComponent<eng::Rigidbody>();
    if (body == nullptr) {
        return;
    }
    // The player's keys and sticks reach this axis through the controls' bindings, which also fly the
    // buttons; reading the keyboard's own axis here as well would tip the helicopter twice on W.
    const float pitch = Mathf::Clamp(PitchInput, -1.0f, 1.0f);
    // The middle 1 is the main rotor's reaction about the up axis, which the tail torque below
    // takes away again.
    const Vector3 control(pitch * forward_Rotor_Torque_Multiplier, 1.0f,
                          -(VerticalMobileInput * sideways_Rotor_Torque_Multiplier));
    if (main_Rotor_Active) {
        torqueValue = control * (max_Rotor_Force * rotor_Velocity);
        body->AddRelativeForce(Vector3::Up() * (max_Rotor_Force * NewRotorVelocity));
    }
    const eng::Quaternion rotation = body->Rotation();
    // Levels by easing towards a rotation that keeps only the heading. At throttle 0.5 and a 0.02
    // s step it covers 2 percent of the gap, and at zero throttle nothing is levelled.
    if (Vector3::Angle(Vector3::Up(), rotation * Vector3::Up()) < cLevellingLimit) {
        const eng::Quaternion level = eng::Quaternion::Euler(0.0f, rotation.EulerAngles().y, 0.0f);
        body->SetRotation(
            eng::Quaternion::Slerp(rotation, level, eng::Time::DeltaTime() * rotor_Velocity * 2.0f));
    }
    if (tail_Rotor_Active) {
        torqueValue -= Vector3::Up() * (max_tail_Rotor_Force * tail_Rotor_Velocity);
    }
    body->AddRelativeTorque(torqueValue);
}

void HelicopterControls::OnTriggerEnter(eng::Collider& other) {
    if (other.GetGameObject().Name() == "HelicopterMax") {
        SlowDownRotor = true;
    }
}

void HelicopterControls::OnTriggerExit(eng::Collider& other) {
    if (other.GetGameObject().Name() == "HelicopterMax") {
        SlowDownRotor = false;
    }
}

void HelicopterControls::OnCollisionEnter(const eng::Collision& collision) {
    if (collision.contacts.empty()) {
        return;
    }
    // Only the first contact is judged, so one collision raises at most one of the two sounds.
    const eng::ContactPoint& first = collision.contacts.front();
    const std::string& mine = first.thisCollider != nullptr ? first.thisCollider->GetGameObject().Name() : "";
    if (mine == "Cube" && first.otherCollider != nullptr) {
        const std::string& other = first.otherCollider->GetGameObject().Name();
        if (other != "Cube" && other != "Road" && other != "Terrain") {
            PlayCrashSound = true;
        }
    }
    if (mine == "LandingCollider") {
        PlayLandingSound = true;
    }
}

void HelicopterControls::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    for (int i = 0; i < cControlCount; ++i) {
        const size_t index = static_cast<size_t>(i);
        // The index is captured by value, since the callbacks outlive the loop. Until Start has
        // sized the array, reads give false and writes are refused.
        registry.Computed(
            "HelicopterControls.ControlBools[" + std::to_string(i) + "]",
            [index] { return eng::Value::Bool(index < ControlBools.size() && ControlBools[index]); },
            [index](const eng::Value& v) {
                const auto on = v.AsNumber();
                if (!on || index >= ControlBools.size()) {
                    return false;
                }
                ControlBools[index] = *on != 0.0;
                return true;
            });
    }
    registry.Field("HelicopterControls", "SlowDownRotor", &HelicopterControls::SlowDownRotor);
    registry.Field("HelicopterControls", "NewRotorVelocity", &HelicopterControls::NewRotorVelocity);
    registry.Field("HelicopterControls", "HorizontalMobileInput", &HelicopterControls::HorizontalMobileInput);
    registry.Field("HelicopterControls", "VerticalMobileInput", &HelicopterControls::VerticalMobileInput);
    registry.Field("HelicopterControls", "CanFireMissile", &HelicopterControls::CanFireMissile);
    registry.Field("HelicopterControls", "MissileFireTimer", &HelicopterControls::MissileFireTimer);
    registry.Field("HelicopterControls", "rotor_Rotation", &HelicopterControls::rotor_Rotation);
    registry.Field("HelicopterControls", "tail_Rotor_Velocity", &HelicopterControls::tail_Rotor_Velocity);
}

} // namespace game

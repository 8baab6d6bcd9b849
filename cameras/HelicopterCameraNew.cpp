/*
 * Follows a helicopter from behind, splitting the work between two callbacks. Update refreshes the
 * cached rigid body and derives the tilt value and field of view from its velocity, while
 * FixedUpdate moves and aims the camera and does nothing until a body is cached. Enabling and
 * disabling bracket the flight: the field of view is saved before Update starts overwriting it and
 * put back afterwards.
 */
#include "cameras/HelicopterCameraNew.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace game {

using eng::Mathf;
using eng::Vector3;

void HelicopterCameraNew::OnEnable() {
    if (auto* camera = GetComponent<eng::Camera>()) {
        mGroundFieldOfView = camera->FieldOfView();
        mHoldsFieldOfView = true;
    }
}

void HelicopterCameraNew::OnDisable() {
    auto* camera = GetComponent<eng::Camera>();
    // The flag shows that a value was really saved; without it, the initial 0 could be written to
    // the lens.
    if (mHoldsFieldOfView && camera != nullptr) {
        camera->SetFieldOfView(mGroundFieldOfView);
    }
    mHoldsFieldOfView = false;
}

void HelicopterCameraNew::Start() {
    if (Helicopter != nullptr) {
        playerRigid = Helicopter->GetGameObject().GetComponent<eng::Rigidbody>();
    }
}

void HelicopterCameraNew::Update() {
    if (Helicopter == nullptr) {
        return;
    }
    auto* body = Helicopter->GetGameObject().GetComponent<eng::Rigidbody>();
    // `Helicopter` can be reassigned while running, so the cached body is compared each frame and
    // replaced when it differs.
    if (body != playerRigid.Get()) {
        playerRigid = body;
    }
    const float dt = eng::Time::DeltaTime();
    const Vector3 velocity = body != nullptr ? body->Velocity() : Vector3::Zero();
    const float sideways = Helicopter->InverseTransformDirection(velocity).x;
    // The goal is twice the sideways speed in the helicopter's own axes: 10 units per second gives
    // 20 degrees, and from 17.5 upwards it stays at 35.
    tiltAngle = Mathf::Lerp(tiltAngle, Mathf::Clamp(2.0f * sideways, -35.0f, 35.0f), 2.0f * dt);
    if (auto* camera = GetComponent<eng::Camera>()) {
        // The widening is complete at 50 units per second, since 50 × 3 / 150 = 1. At 25 the
        // fraction is 0.5, which gives 60 degrees with the default limits.
        camera->SetFieldOfView(Mathf::Lerp(minimumFOV, maximumFOV, velocity.Magnitude() * 3.0f / 150.0f));
    }
}

void HelicopterCameraNew::FixedUpdate() {
    if (Helicopter == nullptr || playerRigid == nullptr) {
        return;
    }
    const float dt = eng::Time::DeltaTime();
    eng::Transform& self = GetGameObject().GetTransform();
    const float wanted = Helicopter->EulerAngles().y + 90.0f;
    // `LerpAngle` takes the short way round, so going from 350 to 10 degrees turns by 20 and not
    // by 340.
    const float heading = Mathf::LerpAngle(self.EulerAngles().y, wanted, rotationDamping * dt);
    // Smooths from the camera's present height, so it has to be read before `SetPosition` below.
    const float chased =
        Mathf::Lerp(self.Position().y, Helicopter->Position().y + height, heightDamping * dt);
    const Vector3 behind = eng::Quaternion::Euler(0.0f, heading, 0.0f) * Vector3::Forward();
    Vector3 at = Helicopter->Position() - behind * distance;
    // Replaces the height taken from the helicopter, so x and z follow rigidly at `distance` while
    // the height lags.
    at.y = chased + defaultHeight;
    self.SetPosition(at);
    self.LookAt(Helicopter->Position() + Vector3(0.0f, heightOffset, 0.0f));
    // Removes roll, keeping the horizon level.
    const Vector3 euler = self.EulerAngles();
    self.SetEulerAngles(Vector3(euler.x, euler.y, 0.0f));
}

void HelicopterCameraNew::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("HelicopterCameraNew", "Helicopter", &HelicopterCameraNew::Helicopter);
    registry.Field("HelicopterCameraNew", "distance", &HelicopterCameraNew::distance);
    registry.Field("HelicopterCameraNew", "height", &HelicopterCameraNew::height);
    registry.Field("HelicopterCameraNew", "defaultHeight", &HelicopterCameraNew::defaultHeight);
    registry.Field("HelicopterCameraNew", "heightOffset", &HelicopterCameraNew::heightOffset);
    registry.Field("HelicopterCameraNew", "heightDamping", &HelicopterCameraNew::heightDamping);
    registry.Field("HelicopterCameraNew", "rotationDamping", &HelicopterCameraNew::rotationDamping);
    registry.Field("HelicopterCameraNew", "minimumFOV", &HelicopterCameraNew::minimumFOV);
    registry.Field("HelicopterCameraNew", "maximumFOV", &HelicopterCameraNew::maximumFOV);
    registry.Field("HelicopterCameraNew", "tiltAngle", &HelicopterCameraNew::tiltAngle);
}

} // namespace game

/*
 * Drives a car through its two front wheel colliders. Update samples the input axes and the
 * centre-of-mass marker, and FixedUpdate applies those samples to the body and wheels. FixedUpdate
 * reads the axes again only to choose which branches run.
 */
#include "vehicles/CarControls.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace game {

namespace {

void Front(const eng::Ref<eng::WheelCollider>& left, const eng::Ref<eng::WheelCollider>& right,
           void (eng::WheelCollider::*set)(float), float value) {
    for (const eng::Ref<eng::WheelCollider>* wheel : {&left, &right}) {
        if (*wheel) {
            ((*wheel).Get()->*set)(value);
        }
    }
}

} // namespace

void CarControls::Start() {
    Car = &GetGameObject();
}

void CarControls::Update() {
    VerticalInput = eng::VirtualInput::GetAxis("Vertical");
    HorizontalInput = eng::VirtualInput::GetAxis("Horizontal");
    if (CenterOfMass) {
        CarCenterOfMass = CenterOfMass->GetTransform().LocalPosition();
    }
}

void CarControls::FixedUpdate() {
    if (eng::Rigidbody* body = GetComponent<eng::Rigidbody>()) {
        body->SetCenterOfMass(CarCenterOfMass);
    }
    const float vertical = eng::VirtualInput::GetAxis("Vertical");
    const float horizontal = eng::VirtualInput::GetAxis("Horizontal");
    if (vertical != 0.0f) {
        Front(FL, FR, &eng::WheelCollider::SetMotorTorque, VerticalInput * ForwardTorque);
        if (EngineAudio) {
            // An input of -1 gives pitch 0.5 and +1 gives 1.5; at zero this is skipped and the
            // last pitch stays.
            EngineAudio->SetPitch(VerticalInput * 0.5f + 1.0f);
        }
    }
    if (horizontal > 0.0f) {
        // With TurnSpeed 30 and VerticalInput 0.5, this side gets 15 and the other -15; a negative
        // VerticalInput swaps the signs.
        Front(FL, FR, &eng::WheelCollider::SetSteerAngle, VerticalInput * TurnSpeed);
    }
    if (horizontal < 0.0f) {
        Front(FL, FR, &eng::WheelCollider::SetSteerAngle, -(VerticalInput * TurnSpeed));
    }
    if (vertical == 0.0f) {
        // A wheel collider keeps its last torque, so a released throttle has to write zero.
        Front(FL, FR, &eng::WheelCollider::SetMotorTorque, 0.0f);
    }
    if (horizontal == 0.0f) {
        Front(FL, FR, &eng::WheelCollider::SetSteerAngle, 0.0f);
    }
}

} // namespace game

/*
 * Turns the keys of each frame into wheel torque, yaw torque and downforce. Start finds the body
 * and places its centre of mass; Update then carries Velocity and Steer from frame to frame as the
 * ramped motor and steering values. After a key release both run back to zero, governed by
 * ResetVelocity and Steering.
 */
#include "vehicles/CarScript1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace game {

using eng::Input;
using eng::KeyCode;
using eng::Vector3;

void CarScript1::Start() {
    Car = GetComponent<eng::Rigidbody>();
    if (Car && COM) {
        Car->SetCenterOfMass(GetTransform().InverseTransformPoint(COM->Position()));
    }
}

void CarScript1::Update() {
    const float dt = eng::Time::DeltaTime();
    if (Input::GetDevKeyDown(KeyCode::R)) {
        const Vector3 euler = GetTransform().EulerAngles();
        GetTransform().SetEulerAngles(Vector3(euler.x, euler.y, 0.0f));
    }
    const eng::Ref<eng::WheelCollider>* wheels[] = {&WheelFR, &WheelFL, &WheelRR, &WheelRL};
    if (Car) {
        for (const eng::Ref<eng::WheelCollider>* wheel : wheels) {
            if (*wheel && !(*wheel)->IsGrounded()) {
                Car->AddForceAtPosition(Vector3::Down() * Force, (*wheel)->GetTransform().Position());
            }
        }
        Car->AddForce(Vector3::Down() * 2.0f);
    }

    if (Input::GetDevKey(KeyCode::W)) {
        // The limit is tested before the step, so one frame can pass 5000 slightly and the next
        // with W held sets it back.
        Velocity = Velocity < cMaxTorque ? Velocity + cTorqueRate * dt : cMaxTorque;
        ResetVelocity = false;
    }
    if (Input::GetDevKeyUp(KeyCode::W)) {
        ResetVelocity = true;
    }
    if (ResetVelocity) {
        Velocity -= cTorqueRate * dt;
        if (Velocity <= 0.0f) {
            Velocity = 0.0f;
            ResetVelocity = false;
        }
    }
    for (const eng::Ref<eng::WheelCollider>* wheel : wheels) {
        if (*wheel) {
            (*wheel)->SetMotorTorque(Velocity);
        }
    }

    if (Input::GetDevKey(KeyCode::A)) {
        if (Steer > -cMaxSteer) {
            Steer -= cSteerRate * dt;
        }
        Steering = true;
    } else if (Input::GetDevKey(KeyCode::D)) {
        if (Steer < cMaxSteer) {
            Steer += cSteerRate * dt;
        }
        Steering = true;
    }
    if (Input::GetDevKeyUp(KeyCode::A)) {
        Steering = false;
    }
    if (Input::GetDevKeyUp(KeyCode::D)) {
        Steering = false;
        Steer = eng::Mathf::Lerp(Steer, 0.0f, 50.0f * dt);
    } else if (!Steering) {
        // At a frame time of 0.02 s the factor is 50 * 0.02 = 1, so Steer falls to zero in a
        // single frame.
        Steer = eng::Mathf::Lerp(Steer, 0.0f, 50.0f * dt);
    }
    if (Car) {
        // The vertical axis scales the turn: axis 1 with Steer 40 gives 400, while axis 0 gives no
        // yaw at all.
        Car->AddRelativeTorque(Vector3::Up() * (Input::GetAxis("Vertical") * Steer * 10.0f));
    }

    if (Input::GetDevKey(KeyCode::Space)) {
        for (const eng::Ref<eng::WheelCollider>* wheel : {&WheelRL, &WheelRR}) {
            if (*wheel) {
                (*wheel)->SetBrakeTorque(DriftTorque);
            }
        }
        // The motor torque was already sent above, so this zero reaches the wheels in the next
        // frame, where a held W ramps from nothing.
        Velocity = 0.0f;
    }
    if (Input::GetDevKeyUp(KeyCode::Space)) {
        for (const eng::Ref<eng::WheelCollider>* wheel : {&WheelRL, &WheelRR}) {
            if (*wheel) {
                (*wheel)->SetBrakeTorque(0.0f);
            }
        }
    }
}

} // namespace game

// A keyboard-driven car on four wheel colliders with downforce, yaw-torque steering and a drift key.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class Rigidbody;
class WheelCollider;
} // namespace eng

namespace game {

/// W drives all four wheels (the torque ramps to 5000 and runs down after release), A and D build a
/// yaw torque, Space brakes the rear wheels for a drift, R sets the car upright.
class CarScript1 : public eng::Component {
public:
    eng::Ref<eng::Rigidbody> Car;
    /// Marks the centre of mass.
    eng::Ref<eng::Transform> COM;
    eng::Ref<eng::WheelCollider> WheelFR;
    eng::Ref<eng::WheelCollider> WheelFL;
    eng::Ref<eng::WheelCollider> WheelRR;
    eng::Ref<eng::WheelCollider> WheelRL;
    /// Motor torque applied to all four wheels.
    float Velocity = 0.0f;
    /// Yaw torque factor within [-40, 40].
    float Steer = 0.0f;
    /// Rear brake torque while the drift key is held.
    float DriftTorque = 0.0f;
    bool ResetVelocity = false;
    bool Steering = false;
    /// Downforce at each wheel that has lost ground contact.
    float Force = 0.0f;

    static constexpr float cMaxTorque = 5000.0f;
    static constexpr float cTorqueRate = 5000.0f;
    static constexpr float cMaxSteer = 40.0f;
    static constexpr float cSteerRate = 30.0f;

    void Start() override;
    void Update() override;
};

} // namespace game

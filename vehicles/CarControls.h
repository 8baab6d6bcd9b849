// A car on four wheel colliders driven by the virtual "Vertical" and "Horizontal" axes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace eng {
class AudioSource;
class WheelCollider;
} // namespace eng

namespace game {

/// Front-wheel drive and steering from the input axes. The steering magnitude follows the throttle
/// and its side follows the horizontal input, so with no throttle the front wheels stay straight.
class CarControls : public eng::Component {
public:
    eng::Ref<eng::GameObject> Car;
    /// Marks the centre of mass.
    eng::Ref<eng::GameObject> CenterOfMass;
    eng::Vector3 CarCenterOfMass;
    eng::Ref<eng::WheelCollider> FR;
    eng::Ref<eng::WheelCollider> FL;
    eng::Ref<eng::WheelCollider> RR;
    eng::Ref<eng::WheelCollider> RL;
    float VerticalInput = 0.0f;
    float HorizontalInput = 0.0f;
    /// Motor torque per unit of input.
    float ForwardTorque = 1.0f;
    /// Steer angle per unit of input.
    float TurnSpeed = 1.0f;
    eng::Ref<eng::AudioSource> EngineAudio;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};

} // namespace game

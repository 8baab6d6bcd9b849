// A rigid body pushed forward by a keyboard-controlled force and turned in fixed steps.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// W and S raise and lower the forward force (between 2000 and 7000 once above 2000); A and D turn
/// the object a fixed step per frame.
class MoveObject : public eng::Component {
public:
    /// The forward force per second.
    float Velocity = 0.0f;

    static constexpr float cMaxVelocity = 7000.0f;
    static constexpr float cMinVelocity = 2000.0f;

    /// Applies the keyboard controls: turns by `rotationStep` degrees, changes the force by `velocityRate`
    /// per second.
    void ControlPlayer(float rotationStep, float velocityRate);

    void Start() override;
    void Update() override;
};

} // namespace game

// Spins the wheel meshes of a traffic car while the player is near.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

/// Turns four wheel meshes about their own x axes by a fixed step per frame; every 3 seconds it checks
/// whether the player is close enough (30 units) for the spin to be worth drawing.
class RotateWheels : public eng::Component {
public:
    eng::Ref<eng::Transform> Player;
    eng::Ref<eng::Transform> Wheel1;
    eng::Ref<eng::Transform> Wheel2;
    eng::Ref<eng::Transform> Wheel3;
    eng::Ref<eng::Transform> Wheel4;
    /// Degrees per frame at time scale 1.
    int RotationSpeed = 5;
    bool InvertRotation = false;
    float Timer = 0.0f;
    bool Rotate = false;

    static constexpr float cSpinDistance = 30.0f;
    static constexpr float cCheckPeriod = 3.0f;

    void Start() override;
    void Update() override;

    static void Register();
};

} // namespace game

// The tank's barrel, turned with the arrow keys.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace game {

/// Keyboard-only turret: up and down raise and lower the barrel within its limits, left and right swing
/// it. The turn is a fixed number of degrees per frame.
class TankControls : public eng::Component {
public:
    /// Scene: the tank (kept for the scene; the turning does not use it).
    eng::Ref<eng::GameObject> Tank;
    /// Scene: the barrel that turns.
    eng::Ref<eng::GameObject> Barrel;
    /// Scene: the pivot marker, copied into `BarrelV3` each frame.
    eng::Ref<eng::Transform> RotationPoint;
    /// Degrees per frame while a key is held.
    float RotationSpeed = 5.0f;
    bool RotateUp = false;
    bool RotateDown = false;
    bool RotateRight = false;
    bool RotateLeft = false;
    eng::Vector3 BarrelV3;

    /// Raising works while the barrel's z angle is at least cUpLow or at most cUpHigh.
    static constexpr float cUpLow = 310.0f;
    static constexpr float cUpHigh = 30.0f;
    /// Lowering works while the barrel's z angle is above cDownLow or at most cDownHigh.
    static constexpr float cDownLow = 330.0f;
    static constexpr float cDownHigh = 50.0f;

    void Update() override;

    static void Register();
};

} // namespace game

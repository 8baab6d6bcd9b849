// The chase camera behind the player's car.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {

/// Follows Target from behind at Distance and Height, swinging round to the car's heading with damping
/// and looking at a point a little ahead of it. Runs after Update, so it sees the car's new pose.
class VehicleCamera : public Component {
public:
    /// The car to follow; nothing happens while it is empty.
    Ref<Transform> Target;
    /// Metres behind and above the car.
    float Distance = 6.0f;
    float Height = 2.5f;
    /// How quickly the camera catches up with the car's heading and height, per second.
    float RotationDamping = 3.0f;
    float HeightDamping = 2.0f;
    /// The camera looks at this height above the car and this many metres ahead of it per m/s of speed.
    float LookHeight = 1.0f;
    float LookAhead = 0.12f;
    /// The most the look point runs ahead, in metres.
    float MaxLookAhead = 4.0f;
    /// Degrees the player has turned the view round the car (the mouse or a stick), added to the yaw the
    /// camera follows; 0 looks straight down the car's heading.
    float LookYaw = 0.0f;

    /// Places the camera at once behind the target, without damping (after a cut or a teleport).
    void SnapToTarget();
    /// "Object:VehicleCamera.LookYaw" and the distances in the registry.
    static void RegisterValues();
    /// Shakes the view for a moment (a crash): `strength` 0 to 1 moves the camera up to cShakeReach
    /// metres, dying away over cShakeTime seconds; a stronger shake replaces a weaker one.
    void Shake(float strength);
    /// What is left of the current shake, 0 when the view is steady.
    float ShakeStrength() const { return mShake; }

    static constexpr float cShakeReach = 0.35f;
    static constexpr float cShakeTime = 0.5f;

    void LateUpdate() override;

private:
    void Follow(float dt, bool snap);

    Vector3 mLastTargetPosition;
    float mYaw = 0.0f;
    float mHeight = 0.0f;
    bool mPlaced = false;
    float mShake = 0.0f;
    float mShakePhase = 0.0f;
};

} // namespace eng

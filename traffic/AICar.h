// A self-contained driver for a physical car: five probes fan out ahead and the car heads for the most
// open direction, easing off and turning away near obstacles.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

#include <array>

namespace eng {
class Rigidbody;
} // namespace eng

namespace game {

/// Probes in the car's frame: ahead, right and left at 45 degrees, slightly right and slightly left.
/// The target is the hit point of the farthest-reaching probe, held 0.5 seconds (0.15 near obstacles).
class AICar : public eng::Component {
public:
    /// The current target point (world).
    eng::Vector3 HitPos;
    /// Scene: turns to face the desired heading; the car copies its yaw.
    eng::Ref<eng::Transform> RotationCube;
    /// The last hit distance of each probe; a miss keeps the previous value.
    std::array<float, 5> Distances{};
    /// Forward drive, an acceleration per second.
    float Velocity = 0.0f;
    /// Rate at which the heading turns toward the target.
    float Steer = 0.0f;
    float SetTargetTimer = 0.0f;
    /// How long a newly taken target holds.
    float TargetFloat = 0.0f;
    /// Index of the probe chosen as target.
    float DistanceInt = 0.0f;
    bool SetVelocity = false;
    bool ResetVelocity = false;
    float SetVelocityTimer = 0.0f;
    bool Accelerate = false;
    bool SteerCar = false;
    /// -1 turns left, +1 right.
    int SteerDirection = 0;
    eng::Ref<eng::Rigidbody> Rigid;

    static constexpr float cCruise = 3500.0f;
    static constexpr float cEased = 2800.0f;
    static constexpr float cProbeLength = 500.0f;

    /// Takes the point as the new target when the hold time is nearly over and the point is not zero.
    void SetTarget(const eng::Vector3& point);
    /// The index of the largest distance; ties go to the higher index.
    static float MaxDistance(const std::array<float, 5>& distances);
    /// Turns the car away from a side obstacle closer than `avoidDistance`.
    void SteerVehicle(float avoidDistance);

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    static void Register();

private:
    std::array<eng::Vector3, 5> mHitPoints{};
    /// Until the first physics step has cast the probes their distances are placeholders, not readings.
    bool mProbesCast = false;
};

} // namespace game

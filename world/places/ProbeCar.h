// The car that drives itself by its probes, without waypoints.
#pragma once

#include "engine/core/Vector3.h"

namespace eng {
class GameObject;
class Scene;
class Transform;
} // namespace eng

namespace world {

/// A car body driven by `AICar`, with the heading helper "RotationCube" it copies its yaw from. The
/// body's drag sets the speed the drive settles at: about 12 m/s at 60 frames a second.
class ProbeCar {
public:
    /// Linear drag of the body.
    static constexpr float cDrag = 6.0f;

    /// A probe-driven car named `name` standing at `at` turned `yaw` degrees, under `parent`.
    static eng::GameObject& Build(eng::Scene& scene, eng::Transform* parent, const char* name,
                                  const eng::Vector3& at, float yaw);
};

} // namespace world

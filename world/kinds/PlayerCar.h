// The cars the player drives: parked in the street, bought at the garage, and the missions' own cars.
#pragma once

#include "engine/core/Vector3.h"
#include "world/models/CarParts.h"

namespace eng {
class Scene;
class Transform;
} // namespace eng

namespace world {

class CarStyle;

/// Builds each kind of the player's car whole: model, colliders, controller, damage and hint. Each
/// stands at `at` turned `yaw` degrees about the vertical, under `parent`. Needs the player and the HUD.
class PlayerCar {
public:
    /// A car named "Cars" parked by a kerb; `variant` picks its shape and paint.
    static CarParts Parked(eng::Scene& scene, eng::Transform* parent, int variant, const eng::Vector3& at,
                           float yaw);
    /// Garage car `number` (1..3), named "Cars".
    static CarParts Garage(eng::Scene& scene, eng::Transform* parent, int number, const eng::Vector3& at,
                           float yaw);
    /// The first mission's car "Mission1Car", tagged "MissionCar".
    static CarParts Mission1Car(eng::Scene& scene, eng::Transform* parent, const eng::Vector3& at, float yaw);
    /// The ninth mission's "Buggy", tagged "MissionCar", recognised by its body box.
    static CarParts Buggy(eng::Scene& scene, eng::Transform* parent, const eng::Vector3& at, float yaw);

private:
    static CarParts Build(eng::Scene& scene, eng::Transform* parent, const CarStyle& style,
                          const eng::Vector3& at, float yaw);
};

} // namespace world

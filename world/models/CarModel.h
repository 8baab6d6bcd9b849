// Builds a complete car hierarchy: body meshes, wheels, colliders, boarding points and sound sources.
#pragma once

#include "world/models/CarParts.h"
#include "world/models/CarStyle.h"

namespace eng {
class Scene;
class Transform;
} // namespace eng

namespace world {

/// The car builder. The hierarchy holds no behaviour components; the city's wiring adds those.
///
/// Children of the root, in order: "CarCollider" (solid body box), "PlayerCol" (trigger ahead),
/// "Wheel Colliders" (support box; its children "WheelFL", "WheelFR", "WheelRL", "WheelRR" carry the
/// wheel colliders), "EnterArea" (boarding trigger), "EnterPos" (small box by the driver's door on the
/// left), "EnterPos1" (the other side), "ExitPos", "EnterTarget" (the driver's seat), "CarDoor" (hinge;
/// child "CarDoorHandle"), "CarInterior" (renderer off until boarding), "Body", "Trim", the wheels
/// "FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel", "engineSound", "skidSound",
/// "Audio Source", "Bomb" (inactive) and "CenterOfMass".
class CarModel {
public:
    /// Builds the car with its root at the origin (or under `parent` at its local origin).
    static CarParts Build(eng::Scene& scene, const CarStyle& style, eng::Transform* parent = nullptr);
};

} // namespace world

// The parked tank on the plaza, whole: hull, turret, a barrel that turns about its breech, its controls.
#pragma once

#include "engine/core/Vector3.h"

namespace eng {
class GameObject;
class Scene;
class Transform;
} // namespace eng

namespace world {

/// Builds the tank facing +X. Its "Barrel" has its origin at the breech, at the turret's "RotationPoint",
/// and lies along its own +X to the "Muzzle" at its tip, so that turning it about the vertical swings
/// it round the turret and turning it about Z raises and lowers the muzzle. `TankControls` on the hull
/// has its barrel and pivot set.
class TankBuilder {
public:
    /// Length of the barrel from breech to muzzle, metres.
    static constexpr float cBarrelLength = 3.4f;

    /// `ground` is the point under the hull's middle; returns the hull, named "Tank".
    static eng::GameObject* Build(eng::Scene& scene, eng::Transform* parent, const eng::Vector3& ground);
};

} // namespace world

// Builds the pistol, the M4 and the AK: a mesh, grip points, sounds and a drop collider.
#pragma once

#include "world/models/WeaponKind.h"
#include "world/models/WeaponParts.h"

namespace eng {
class Scene;
class Transform;
} // namespace eng

namespace world {

/// Weapon builder. The weapon points along its +z, the grip hangs down -y; its root is named "Pistol",
/// "M4" or "AK" on the weapons layer, with children "<name>Right" (the trigger hand), "<name>Left"
/// (the supporting hand), "ReloadSound" and "Model".
class WeaponModel {
public:
    /// Builds the weapon under `parent`, at its own size in metres whatever the parent's scale.
    static WeaponParts Build(eng::Scene& scene, WeaponKind kind, eng::Transform* parent = nullptr);
    /// "Pistol", "M4" or "AK".
    static const char* Name(WeaponKind kind);
};

} // namespace world

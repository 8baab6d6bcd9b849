#include "vehicles/TankControls.h"

#include "engine/core/Registry.h"
#include "engine/input/Input.h"

namespace game {

using eng::Vector3;

void TankControls::Update() {
    if (RotationPoint) {
        BarrelV3 = RotationPoint->Position();
    }
    if (Barrel) {
        eng::Transform& barrel = Barrel->GetTransform();
        // The barrel lies along its own +X from its breech: dropping its euler x angle keeps it from
        // rolling about its length, and the raise and the lower turn it about its own sideways (z) axis,
        // so they lift the muzzle whichever way the barrel has been swung. Facing its rest heading this is
        // a turn about the world's z axis; once swung, a turn about the world's z would roll it instead.
        const Vector3 euler = barrel.EulerAngles();
        if (euler.x != 0.0f) {
            barrel.SetEulerAngles(Vector3(0.0f, euler.y, euler.z));
        }
        const Vector3 pivot = barrel.Position();
        if (RotateUp) {
            const float z = barrel.EulerAngles().z;
            if (z >= cUpLow || z <= cUpHigh) {
                barrel.Rotate(Vector3(0.0f, 0.0f, 1.0f), RotationSpeed, eng::Space::Self);
            }
        }
        if (RotateDown) {
            const float z = barrel.EulerAngles().z;
            if (z > cDownLow || z <= cDownHigh) {
                barrel.Rotate(Vector3(0.0f, 0.0f, -1.0f), RotationSpeed, eng::Space::Self);
            }
        }
        if (RotateRight) {
            barrel.RotateAround(pivot, Vector3(0.0f, 1.0f, 0.0f), RotationSpeed);
        }
        if (RotateLeft) {
            barrel.RotateAround(pivot, Vector3(0.0f, -1.0f, 0.0f), RotationSpeed);
        }
    }
    const struct {
        eng::KeyCode key;
        bool& flag;
    } keys[] = {{eng::KeyCode::UpArrow, RotateUp},
                {eng::KeyCode::DownArrow, RotateDown},
                {eng::KeyCode::LeftArrow, RotateLeft},
                {eng::KeyCode::RightArrow, RotateRight}};
    for (const auto& k : keys) {
        if (eng::Input::GetDevKeyDown(k.key)) {
            k.flag = true;
        }
        if (eng::Input::GetDevKeyUp(k.key)) {
            k.flag = false;
        }
    }
}

void TankControls::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("TankControls", "RotationSpeed", &TankControls::RotationSpeed);
    registry.Field("TankControls", "RotateUp", &TankControls::RotateUp);
    registry.Field("TankControls", "RotateDown", &TankControls::RotateDown);
    registry.Field("TankControls", "RotateRight", &TankControls::RotateRight);
    registry.Field("TankControls", "RotateLeft", &TankControls::RotateLeft);
    registry.Field("TankControls", "BarrelV3", &TankControls::BarrelV3);
}

} // namespace game

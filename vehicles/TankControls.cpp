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
        // Dropping the x part of the rotation keeps the barrel from rolling.
        eng::Quaternion rotation = barrel.Rotation();
        rotation.x = 0.0f;
        barrel.SetRotation(rotation.Normalized());
        const Vector3 pivot = barrel.Position();
        if (RotateUp) {
            const float z = barrel.EulerAngles().z;
            if (z >= cUpLow || z <= cUpHigh) {
                barrel.RotateAround(pivot, Vector3(0.0f, 0.0f, 1.0f), RotationSpeed);
            }
        }
        if (RotateDown) {
            const float z = barrel.EulerAngles().z;
            if (z > cDownLow || z <= cDownHigh) {
                barrel.RotateAround(pivot, Vector3(0.0f, 0.0f, -1.0f), RotationSpeed);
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
        if (eng::Input::GetKeyDown(k.key)) {
            k.flag = true;
        }
        if (eng::Input::GetKeyUp(k.key)) {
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

/*
 * Turns the wheels each frame while a flag is set, and refreshes that flag from the player's
 * distance only when a countdown runs out. The spin therefore starts or stops up to about three
 * seconds after the player crosses the range.
 */
#include "vehicles/RotateWheels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace game {

using eng::Vector3;

void RotateWheels::Start() {
    // The sign is flipped once, in the stored speed, so Update needs no test of direction: 5
    // becomes -5.
    if (InvertRotation) {
        RotationSpeed = -RotationSpeed;
    }
}

void RotateWheels::Update() {
    if (Rotate) {
        // A fixed step per frame: the spin is faster at higher frame rates.
        const float step = eng::Time::TimeScale() * static_cast<float>(RotationSpeed);
        for (const eng::Ref<eng::Transform>* wheel : {&Wheel1, &Wheel2, &Wheel3, &Wheel4}) {
            if (*wheel) {
                (*wheel)->Rotate(Vector3(step, 0.0f, 0.0f), eng::Space::Self);
            }
        }
    }
    // With Timer at its default of 0 the first update already makes the distance check.
    Timer -= eng::Time::DeltaTime();
    if (Timer <= 0.0f) {
        Rotate = Player && Vector3::Distance(GetTransform().Position(), Player->Position()) < cSpinDistance;
        Timer = cCheckPeriod;
    }
}

void RotateWheels::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("RotateWheels", "RotationSpeed", &RotateWheels::RotationSpeed);
    registry.Field("RotateWheels", "InvertRotation", &RotateWheels::InvertRotation);
    registry.Field("RotateWheels", "Timer", &RotateWheels::Timer);
    registry.Field("RotateWheels", "Rotate", &RotateWheels::Rotate);
}

} // namespace game

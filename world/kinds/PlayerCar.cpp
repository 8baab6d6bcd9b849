#include "world/kinds/PlayerCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/physics/WheelCollider.h"
#include "world/kinds/CarKit.h"
#include "world/models/CarModel.h"
#include "world/models/CarStyle.h"

namespace world {

namespace {

/// Brake torque on each wheel of a parked car, in N·m: holds the heaviest car on the mountain track.
constexpr float cParkingBrake = 3000.0f;

} // namespace

CarParts PlayerCar::Parked(eng::Scene& scene, eng::Transform* parent, int variant, const eng::Vector3& at,
                           float yaw) {
    return Build(scene, parent, CarStyle::Parked(variant), at, yaw);
}

CarParts PlayerCar::Garage(eng::Scene& scene, eng::Transform* parent, int number, const eng::Vector3& at,
                           float yaw) {
    return Build(scene, parent, CarStyle::Garage(number), at, yaw);
}

CarParts PlayerCar::Mission1Car(eng::Scene& scene, eng::Transform* parent, const eng::Vector3& at,
                                float yaw) {
    return Build(scene, parent, CarStyle::Mission1Car(), at, yaw);
}

CarParts PlayerCar::Buggy(eng::Scene& scene, eng::Transform* parent, const eng::Vector3& at, float yaw) {
    return Build(scene, parent, CarStyle::Buggy(), at, yaw);
}

CarParts PlayerCar::Build(eng::Scene& scene, eng::Transform* parent, const CarStyle& style,
                          const eng::Vector3& at, float yaw) {
    const CarParts car = CarModel::Build(scene, style, parent);
    car.root->GetTransform().SetPositionAndRotation(at, eng::Quaternion::Euler(0.0f, yaw, 0.0f));
    CarKit::MakeDrivable(scene, car);
    // Parked with the brakes on, so that a car left on a hillside waits where it was put.
    for (eng::WheelCollider* wheel : car.wheelColliders) {
        wheel->SetBrakeTorque(cParkingBrake);
    }
    return car;
}

} // namespace world

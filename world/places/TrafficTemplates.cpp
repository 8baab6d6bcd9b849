#include "world/places/TrafficTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "world/models/CarModel.h"
#include "world/models/CarParts.h"
#include "world/models/CarStyle.h"

#include <string>

namespace world {

using eng::Vector3;

namespace {

struct ParkingSpot {
    Vector3 position;
    float yaw;
};

/// By the kerbs of the two streets that pass the start, clear of the intersections.
constexpr ParkingSpot cParking[] = {
    {{-20.0f, 0.0f, 45.0f}, 90.0f}, {{12.0f, 0.0f, 55.0f}, 270.0f},  {{30.0f, 0.0f, 45.0f}, 90.0f},
    {{-45.0f, 0.0f, 15.0f}, 0.0f},  {{-55.0f, 0.0f, 30.0f}, 180.0f},
};

} // namespace

void TrafficTemplates::Build(eng::Scene& scene) {
    eng::GameObject* spawner = scene.CreateGameObject("CarSpawnScript");
    for (int number = 1; number <= CarStyle::cTrafficCount; ++number) {
        eng::GameObject* holder =
            scene.CreateGameObject("Car" + std::to_string(number), &spawner->GetTransform());
        CarModel::Build(scene, CarStyle::Traffic(number), &holder->GetTransform());
        holder->SetActive(false);
    }
    scene.CreateGameObject("AI");

    eng::GameObject* parked = scene.CreateGameObject("ParkedCars");
    int variant = 0;
    for (const ParkingSpot& spot : cParking) {
        const CarParts car = CarModel::Build(scene, CarStyle::Parked(variant++), &parked->GetTransform());
        car.root->GetTransform().SetPositionAndRotation(spot.position + Vector3(0.0f, 0.2f, 0.0f),
                                                        eng::Quaternion::Euler(0.0f, spot.yaw, 0.0f));
    }
}

} // namespace world

#include "world/places/TrafficTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "world/models/CarModel.h"
#include "world/models/CarStyle.h"

#include <string>

namespace world {

void TrafficTemplates::Build(eng::Scene& scene) {
    eng::GameObject* spawner = scene.CreateGameObject("CarSpawnScript");
    for (int number = 1; number <= CarStyle::cTrafficCount; ++number) {
        eng::GameObject* holder =
            scene.CreateGameObject("Car" + std::to_string(number), &spawner->GetTransform());
        CarModel::Build(scene, CarStyle::Traffic(number), &holder->GetTransform());
        holder->SetActive(false);
    }
    scene.CreateGameObject("AI");
}

} // namespace world

#include "world/places/TrafficTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "world/models/CarModel.h"
#include "world/models/CarStyle.h"

#include <string>

namespace world {

void TrafficTemplates::Build(eng::Scene& scene) {
    // Live traffic is made under the spawner, and the police-car mission looks for its car under "AI".
    eng::GameObject* traffic = scene.CreateGameObject("AI");
    eng::GameObject* spawner = scene.CreateGameObject("CarSpawnScript", &traffic->GetTransform());
    for (int number = 1; number <= CarStyle::cTrafficCount; ++number) {
        eng::GameObject* holder =
            scene.CreateGameObject("Car" + std::to_string(number), &spawner->GetTransform());
        CarModel::Build(scene, CarStyle::Traffic(number), &holder->GetTransform());
        holder->SetActive(false);
    }
}

} // namespace world

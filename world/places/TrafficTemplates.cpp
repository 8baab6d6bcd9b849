#include "world/places/TrafficTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "traffic/CarSpawnScript.h"
#include "traffic/Waypoint.h"
#include "world/GameLayers.h"
#include "world/WaypointNetwork.h"
#include "world/kinds/PlayerBuilder.h"
#include "world/models/CarModel.h"
#include "world/models/CarStyle.h"
#include "world/places/TrafficCar.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace world {

using eng::Vector3;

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

void TrafficTemplates::AddSpawner(eng::Scene& scene) {
    eng::GameObject* holder = scene.FindIncludingInactive("CarSpawnScript");
    eng::GameObject* waypoints = WaypointNetwork::Find(scene);
    if (holder == nullptr || waypoints == nullptr) {
        return;
    }
    auto* spawner = holder->AddComponent<game::CarSpawnScript>();
    spawner->Car1 = TrafficCar::Template(1);
    spawner->Car2 = TrafficCar::Template(2);
    spawner->Car3 = TrafficCar::Template(3);
    spawner->Car4 = TrafficCar::Template(4);
    spawner->Car5 = TrafficCar::Template(5);
    spawner->Car6 = TrafficCar::Template(6);
    spawner->Car7 = TrafficCar::Template(7);
    spawner->Waypoints = waypoints;
    spawner->Buildings = 1u << GameLayers::Building;
    // The two cars of the start: the lane nodes nearest the player's first spot, off the hill road.
    std::vector<std::pair<float, eng::GameObject*>> nearest;
    for (game::Waypoint* node : waypoints->GetComponentsInChildren<game::Waypoint>(true)) {
        if (node->Waypoint1) {
            continue;
        }
        const Vector3 at = node->GetGameObject().GetTransform().Position();
        nearest.emplace_back(
            Vector3::Distance(at, Vector3(PlayerBuilder::cStartX, 0.0f, PlayerBuilder::cStartZ + 40.0f)),
            &node->GetGameObject());
    }
    std::sort(nearest.begin(), nearest.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (nearest.size() >= 2) {
        spawner->Waypoint1 = nearest[0].second;
        spawner->Waypoint2 = nearest[1].second;
    }
}

} // namespace world

#include "world/places/TrafficTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "traffic/CarSpawnScript.h"
#include "traffic/SeekSteer.h"
#include "traffic/Waypoint.h"
#include "world/GameLayers.h"
#include "world/WaypointNetwork.h"
#include "world/kinds/PlayerBuilder.h"
#include "world/models/CarModel.h"
#include "world/models/CarStyle.h"
#include "world/places/TrafficCar.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace world {

using eng::Vector3;

static_assert(TrafficTemplates::cPlacedCars + 2 == game::CarSpawnScript::cStartCount,
              "the spawner's opening count is the cars placed at start and its own two");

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
    if (nearest.size() < 2) {
        return;
    }
    spawner->Waypoint1 = nearest[0].second;
    spawner->Waypoint2 = nearest[1].second;
    // The rest of the start's traffic stands in the scene on lane nodes a car's length and more apart,
    // so that the spawner's opening count of live cars is the truth. Copies of the templates, they carry
    // the copies' name like every other traffic car. They take the nodes nearest the player's first spot
    // that lie ahead of its first view (the camera starts looking east), then the nearest others.
    const Vector3 start(PlayerBuilder::cStartX, 0.0f, PlayerBuilder::cStartZ);
    std::vector<std::pair<float, eng::Transform*>> order;
    for (size_t k = 2; k < nearest.size(); ++k) {
        eng::Transform& node = nearest[k].second->GetTransform();
        const bool ahead = node.Position().x - start.x >= cPlacedAhead;
        order.emplace_back(Vector3::Distance(node.Position(), start) + (ahead ? 0.0f : cBehindPenalty),
                           &node);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector3> taken = {nearest[0].second->GetTransform().Position(),
                                  nearest[1].second->GetTransform().Position()};
    constexpr int cStyles[] = {2, 3, 6, 1, 4, 2, 3};
    int placed = 0;
    for (size_t k = 0; k < order.size() && placed < cPlacedCars; ++k) {
        eng::Transform& node = *order[k].second;
        const bool clear = std::all_of(taken.begin(), taken.end(), [&](const Vector3& at) {
            return Vector3::Distance(at, node.Position()) >= cPlacedSpacing;
        });
        // The spawner's own two cars keep their lanes to themselves.
        const bool ownLane = std::any_of(taken.begin(), taken.begin() + 2, [&](const Vector3& at) {
            return std::fabs(at.x - node.Position().x) < 0.1f || std::fabs(at.z - node.Position().z) < 0.1f;
        });
        if (!clear || ownLane || Vector3::Distance(node.Position(), start) > cPlacedReach) {
            continue;
        }
        taken.push_back(node.Position());
        const eng::PrefabRef car = TrafficCar::Template(cStyles[placed % std::size(cStyles)]);
        eng::GameObject* copy = car->Instantiate(scene, node.Position(), node.Rotation());
        copy->GetTransform().SetParent(&holder->GetTransform());
        if (auto* driver = copy->GetComponent<game::SeekSteer>()) {
            driver->WaypointsObject = waypoints;
            driver->CurrentWaypointNew = &node;
            driver->SetSpawn = true;
        }
        ++placed;
    }
}

} // namespace world

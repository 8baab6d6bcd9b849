// Headless frames of traffic on the city's waypoint network: N traffic cars with their drivers around a
// player on a flat road, physics included, no drawing. Prints the mean and 99th percentile per frame.
#include "bench/FrameTimes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "game/GameValues.h"
#include "traffic/SeekSteer.h"
#include "traffic/Waypoint.h"
#include "vehicles/CarScript.h"
#include "vehicles/RotateWheels.h"
#include "world/WaypointNetwork.h"
#include "world/models/CarModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using eng::Vector3;

constexpr int cWarmUp = 120;
constexpr int cMeasured = 1800;
constexpr float cFrame = 1.0f / 60.0f;

/// The street: a road under the whole network, the player in its middle, the camera behind the player
/// and `cars` traffic cars on distinct nodes spread over the network.
void BuildTraffic(eng::Scene& scene, int cars) {
    eng::GameObject& waypoints = world::WaypointNetwork::Build(scene);
    std::vector<game::Waypoint*> nodes = waypoints.GetComponentsInChildren<game::Waypoint>();
    Vector3 centre;
    for (const game::Waypoint* node : nodes) {
        centre = centre + node->GetTransform().Position();
    }
    centre = centre * (1.0f / static_cast<float>(nodes.size()));

    eng::GameObject* road = scene.CreateGameObject("Roads");
    road->GetTransform().SetPosition(Vector3(centre.x, -0.5f, centre.z));
    road->AddComponent<eng::BoxCollider>()->SetSize(Vector3(2000, 1, 2000));

    eng::GameObject* player = scene.CreateGameObject("Player");
    player->SetTag("Player");
    player->GetTransform().SetPosition(Vector3(centre.x, 0, centre.z));
    eng::GameObject* camera = scene.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<eng::Camera>();
    camera->GetTransform().SetPosition(Vector3(centre.x, 2, centre.z - 4));

    const size_t stride = std::max<size_t>(1, nodes.size() / static_cast<size_t>(cars));
    for (int i = 0; i < cars; ++i) {
        game::Waypoint* node = nodes[(static_cast<size_t>(i) * stride) % nodes.size()];
        world::CarParts parts = world::CarModel::Build(scene, world::CarStyle::Traffic(1 + i % 6));
        parts.root->GetTransform().SetPosition(node->GetTransform().Position());
        parts.root->AddComponent<game::CarScript>();
        auto* wheels = parts.root->AddComponent<game::RotateWheels>();
        wheels->Player = &player->GetTransform();
        wheels->Wheel1 = parts.wheels[0];
        wheels->Wheel2 = parts.wheels[1];
        wheels->Wheel3 = parts.wheels[2];
        wheels->Wheel4 = parts.wheels[3];
        auto* driver = parts.root->AddComponent<game::SeekSteer>();
        driver->Player = &player->GetTransform();
        driver->WaypointsObject = &waypoints;
        driver->CurrentWaypointNew = &node->GetTransform();
        driver->SetSpawn = true;
        // Kept out of the view check so that the count stays at N for the whole run.
        driver->MissionCar = true;
    }
    waypoints.SetActive(false);
}

void TrafficFrame(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    game::GameValues::RegisterAll();
    eng::Engine engine;
    engine.ResetForNewRun();
    eng::Random::InitState(7);
    const std::string name = "Traffic " + std::to_string(cars);
    eng::SceneManager::Register(name, [cars](eng::Scene& scene) { BuildTraffic(scene, cars); });
    eng::SceneManager::LoadImmediately(name);
    engine.Frame(cFrame);
    // The spawner brings cars in one at a time, so their once-a-second updates never fall on one frame.
    for (game::SeekSteer* driver : eng::SceneManager::ActiveScene()->FindObjectsOfType<game::SeekSteer>()) {
        driver->ColliderTimer = eng::Random::Range(0.0f, 1.0f);
        driver->CalculateTimer = eng::Random::Range(0.0f, 0.5f);
    }
    for (int i = 0; i < cWarmUp; ++i) {
        engine.Frame(cFrame);
    }
    bench::FrameTimes times;
    for (auto _ : state) {
        times.Measure(engine, cMeasured, cFrame);
    }
    const size_t live = eng::SceneManager::ActiveScene()->FindObjectsOfType<game::SeekSteer>().size();
    const double mean = times.Mean();
    const double p99 = times.P99();
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = p99;
    state.counters["live"] = static_cast<double>(live);
    std::printf(
        "traffic frame: %d cars placed, %zu live at the end, mean %.3f ms, p99 %.3f ms over %d frames\n",
        cars, live, mean, p99, cMeasured);
    eng::SceneManager::UnloadActive();
}

} // namespace

BENCHMARK(TrafficFrame)->Arg(20)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// Headless frames of traffic on the city's waypoint network: N traffic cars with their drivers around a
// player on an open road, physics included, no drawing. Prints the mean and 99th percentile per frame
// for each car count and whether every car placed is still live at the end.
//
//   traffic_frame            20, 50, 100, 200 and 400 cars
//   traffic_frame 400 1000   the counts given
#include "bench/FrameTimes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "game/GameValues.h"
#include "traffic/CarSpawnScript.h"
#include "traffic/SeekSteer.h"
#include "traffic/Waypoint.h"
#include "vehicles/RotateWheels.h"
#include "world/GameLayers.h"
#include "world/WaypointNetwork.h"
#include "world/kinds/CarKit.h"
#include "world/models/CarModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using eng::Vector3;

constexpr int cWarmUp = 120;
constexpr int cMeasured = 1800;
constexpr float cFrame = 1.0f / 60.0f;
const int cDefaultCounts[] = {20, 50, 100, 200, 400};

/// Where one car starts: a point on the lane towards `next`, which the car then drives to.
struct Spot {
    game::SeekSteer* driver = nullptr;
    eng::Transform* next = nullptr;
    Vector3 at;
};

/// A car's length and more: no two cars start closer, on one lane or across a junction.
constexpr float cClearance = 9.0f;

/// `cars` points spread evenly by length along the lanes (each node to its first successor; the city's
/// lanes are about 10 km long), each slid on along its lane until it is clear of the others.
std::vector<Spot> SpreadAlongLanes(const std::vector<game::Waypoint*>& nodes, int cars) {
    struct Lane {
        Vector3 from;
        Vector3 to;
        eng::Transform* next;
        float start;
        float length;
    };
    std::vector<Lane> lanes;
    float total = 0.0f;
    for (const game::Waypoint* node : nodes) {
        if (!node->NextCubes.empty()) {
            const Vector3 from = node->GetTransform().Position();
            const Vector3 to = node->NextCubes[0]->Position();
            lanes.push_back({from, to, node->NextCubes[0].Get(), total, Vector3::Distance(from, to)});
            total += lanes.back().length;
        }
    }
    const auto pointAt = [&](float s) {
        s = std::fmod(s, total);
        const auto lane = std::upper_bound(lanes.begin(), lanes.end(), s,
                                           [](float v, const Lane& l) { return v < l.start + l.length; });
        const Lane& l = lane != lanes.end() ? *lane : lanes.back();
        return Spot{nullptr, l.next, Vector3::Lerp(l.from, l.to, (s - l.start) / l.length)};
    };
    std::vector<Spot> spots;
    for (int i = 0; i < cars; ++i) {
        float s = (static_cast<float>(i) + 0.5f) * total / static_cast<float>(cars);
        Spot spot = pointAt(s);
        const auto crowded = [&spots](const Spot& candidate) {
            return std::any_of(spots.begin(), spots.end(), [&candidate](const Spot& other) {
                return Vector3::Distance(other.at, candidate.at) < cClearance;
            });
        };
        for (int tries = 0; crowded(spot) && tries < 1000; ++tries) {
            s += 2.0f;
            spot = pointAt(s);
        }
        spots.push_back(spot);
    }
    return spots;
}

/// The street: a road under the whole network, the player standing in its middle, the camera behind the
/// player and the traffic cars headed along their lanes.
class Street {
public:
    void Build(eng::Scene& scene, int cars) {
        mScene = &scene;
        world::GameLayers::Define();
        mWaypoints = &world::WaypointNetwork::Build(scene);
        mNodes = mWaypoints->GetComponentsInChildren<game::Waypoint>();
        Vector3 centre;
        for (const game::Waypoint* node : mNodes) {
            centre = centre + node->GetTransform().Position();
        }
        centre = centre * (1.0f / static_cast<float>(mNodes.size()));

        eng::GameObject* road = scene.CreateGameObject("Roads");
        road->GetTransform().SetPosition(Vector3(centre.x, -0.5f, centre.z));
        road->AddComponent<eng::BoxCollider>()->SetSize(Vector3(2000, 1, 2000));

        // The player as a body the cars can see and bump into.
        mPlayer = scene.CreateGameObject("Player");
        mPlayer->SetTag("Player");
        mPlayer->SetLayer(world::GameLayers::Player);
        mPlayer->GetTransform().SetPosition(Vector3(centre.x, 0, centre.z));
        auto* capsule = mPlayer->AddComponent<eng::CapsuleCollider>();
        capsule->SetHeight(1.8f);
        capsule->SetRadius(0.3f);
        capsule->SetCenter(Vector3(0, 0.9f, 0));
        auto* body = mPlayer->AddComponent<eng::Rigidbody>();
        body->SetMass(70.0f);
        body->SetFreezeRotation(true);
        mCamera = scene.CreateGameObject("Main Camera");
        mCamera->SetTag("MainCamera");
        mCamera->AddComponent<eng::Camera>();
        mCamera->GetTransform().SetPosition(Vector3(centre.x, 2, centre.z - 4));

        mSpots = SpreadAlongLanes(mNodes, cars);
        for (Spot& spot : mSpots) {
            spot.driver = AddCar(*spot.next);
        }
        mWaypoints->SetActive(false);
    }

    /// After the drivers' start-up, which puts each car on its node: each car goes back along its lane to
    /// its own spot, sunk to the road as its start-up does.
    void PlaceOnSpots() const {
        for (const Spot& spot : mSpots) {
            eng::Transform& car = spot.driver->GetTransform();
            car.SetPosition(Vector3(spot.at.x, car.Position().y, spot.at.z));
            car.LookAt(Vector3(spot.next->Position().x, car.Position().y, spot.next->Position().z));
        }
    }

    /// The traffic rules take cars away (two cars that crash out of the player's sight, a car stuck out
    /// of sight); as the spawner does in the game, a new car takes each one's place, on a lane node out of
    /// sight and clear of the others. Returns how many were placed.
    int Replace(int cars) {
        // Every removal lowers the spawner's live count, which the street starts at the count placed.
        if (game::CarSpawnScript::TotalCars >= cars) {
            return 0;
        }
        const std::vector<game::SeekSteer*> live = mScene->FindObjectsOfType<game::SeekSteer>();
        int placed = 0;
        for (size_t i = 0; i < mNodes.size() && static_cast<int>(live.size()) + placed < cars; ++i) {
            mNextNode = (mNextNode + 1) % mNodes.size();
            const Vector3 at = mNodes[mNextNode]->GetTransform().Position();
            const bool clear = std::none_of(live.begin(), live.end(), [&at](const game::SeekSteer* car) {
                return Vector3::Distance(car->GetTransform().Position(), at) < cClearance;
            });
            if (clear && Vector3::Distance(at, mPlayer->GetTransform().Position()) > cOutOfSight) {
                AddCar(mNodes[mNextNode]->GetTransform());
                ++placed;
                ++game::CarSpawnScript::TotalCars;
            }
        }
        return placed;
    }

    /// Cars close enough to the player to drive on their wheels, with their colliders on.
    long Near() const {
        const Vector3 player = mPlayer->GetTransform().Position();
        long near = 0;
        for (const eng::Rigidbody* body : mScene->FindObjectsOfType<eng::Rigidbody>()) {
            near += body != mPlayer->GetComponent<eng::Rigidbody>() && !body->IsKinematic() &&
                            Vector3::Distance(body->GetTransform().Position(), player) <=
                                game::SeekSteer::cFarDistance
                        ? 1
                        : 0;
        }
        return near;
    }

private:
    /// Further than this from the player a new car is out of sight, as the spawner's are.
    static constexpr float cOutOfSight = 150.0f;

    game::SeekSteer* AddCar(eng::Transform& node) {
        const int style = 1 + mBuilt++ % 6;
        world::CarParts parts = world::CarModel::Build(*mScene, world::CarStyle::Traffic(style));
        world::CarKit::MakeDrivable(*mScene, parts);
        auto* wheels = parts.root->AddComponent<game::RotateWheels>();
        wheels->Player = &mPlayer->GetTransform();
        wheels->Wheel1 = parts.wheels[0];
        wheels->Wheel2 = parts.wheels[1];
        wheels->Wheel3 = parts.wheels[2];
        wheels->Wheel4 = parts.wheels[3];
        auto* driver = parts.root->AddComponent<game::SeekSteer>();
        driver->Player = &mPlayer->GetTransform();
        driver->WaypointsObject = mWaypoints;
        driver->CurrentWaypointNew = &node;
        driver->SetSpawn = true;
        // On an open road a car in plain view is seen: the sight line stops at buildings or at the player.
        driver->Buildings = (1u << world::GameLayers::Building) | (1u << world::GameLayers::Player);
        driver->CameraTransform = &mCamera->GetTransform();
        // Kept out of the view check, which removes cars behind the camera, so that the count stays at N.
        driver->MissionCar = true;
        return driver;
    }

    eng::Scene* mScene = nullptr;
    eng::GameObject* mWaypoints = nullptr;
    eng::GameObject* mPlayer = nullptr;
    eng::GameObject* mCamera = nullptr;
    std::vector<game::Waypoint*> mNodes;
    std::vector<Spot> mSpots;
    size_t mNextNode = 0;
    int mBuilt = 0;
};

void TrafficFrame(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    game::GameValues::RegisterAll();
    eng::Engine engine;
    engine.ResetForNewRun();
    eng::Random::InitState(7);
    const std::string name = "Traffic " + std::to_string(cars);
    Street street;
    eng::SceneManager::Register(name, [cars, &street](eng::Scene& scene) { street.Build(scene, cars); });
    eng::SceneManager::LoadImmediately(name);
    // A frame without time runs the drivers' start-up.
    engine.Frame(0.0f);
    street.PlaceOnSpots();
    game::CarSpawnScript::TotalCars = cars;
    engine.Frame(cFrame);
    // The spawner brings cars in one at a time, so their once-a-second updates never fall on one frame.
    for (game::SeekSteer* driver : eng::SceneManager::ActiveScene()->FindObjectsOfType<game::SeekSteer>()) {
        driver->ColliderTimer = eng::Random::Range(0.0f, 1.0f);
        driver->CalculateTimer = eng::Random::Range(0.0f, 0.5f);
    }
    int replaced = 0;
    long nearFrames = 0;
    for (int i = 0; i < cWarmUp; ++i) {
        engine.Frame(cFrame);
        replaced += street.Replace(cars);
    }
    bench::FrameTimes times;
    const eng::PhysicsWorld::Stats before = eng::PhysicsWorld::Instance().GetStats();
    for (auto _ : state) {
        times.Measure(engine, cMeasured, cFrame, [&] {
            replaced += street.Replace(cars);
            nearFrames += street.Near();
        });
    }
    const eng::PhysicsWorld::Stats& after = eng::PhysicsWorld::Instance().GetStats();
    const std::vector<game::SeekSteer*> drivers =
        eng::SceneManager::ActiveScene()->FindObjectsOfType<game::SeekSteer>();
    const size_t live = drivers.size();
    const bench::FrameTimes::Summary wall = times.Wall();
    const bench::FrameTimes::Summary cpu = times.Cpu();
    state.counters["mean_ms"] = cpu.mean;
    state.counters["p99_ms"] = cpu.p99;
    state.counters["live"] = static_cast<double>(live);
    std::printf("traffic frame, %4d cars placed, %4zu live at the end (%s; %d taken by the traffic rules and "
                "replaced): thread CPU mean %.3f ms, p99 %.3f ms; wall mean %.3f ms, p99 %.3f ms over %d "
                "frames\n",
                cars, live, live == static_cast<size_t>(cars) ? "all live" : "SOME MISSING", replaced,
                cpu.mean, cpu.p99, wall.mean, wall.p99, cMeasured);
    std::printf("  on average %.1f cars drove on their wheels within %.0f m of the player\n",
                static_cast<double>(nearFrames) / cMeasured,
                static_cast<double>(game::SeekSteer::cFarDistance));
    std::printf(
        "  physics work over the run: %llu body re-adds, %llu shape builds, %llu broadphase rebuilds, %llu "
        "fixed-tree builds, %llu moving-tree builds\n",
        static_cast<unsigned long long>(after.bodyReAdds - before.bodyReAdds),
        static_cast<unsigned long long>(after.shapeBuilds - before.shapeBuilds),
        static_cast<unsigned long long>(after.broadphaseRebuilds - before.broadphaseRebuilds),
        static_cast<unsigned long long>(after.fixedTreeBuilds - before.fixedTreeBuilds),
        static_cast<unsigned long long>(after.movingTreeBuilds - before.movingTreeBuilds));
    eng::SceneManager::UnloadActive();
}

} // namespace

int main(int argc, char** argv) {
    // Plain numbers among the arguments are car counts; the rest go to the benchmark library.
    std::vector<int> counts;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const long n = std::strtol(argv[i], &end, 10);
        if (end != argv[i] && *end == '\0' && n > 0) {
            counts.push_back(static_cast<int>(n));
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (counts.empty()) {
        counts.assign(std::begin(cDefaultCounts), std::end(cDefaultCounts));
    }
    auto* bench = benchmark::RegisterBenchmark("TrafficFrame", TrafficFrame);
    for (int n : counts) {
        bench->Arg(n);
    }
    bench->Iterations(1)->Unit(benchmark::kMillisecond);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

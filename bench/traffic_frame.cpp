// Headless frames of traffic on the city's waypoint network: N traffic cars with their drivers around a
// player on an open road, physics included, no drawing. Prints the mean and 99th percentile per frame
// for each car count and how many cars drive on their wheels near the player.
//
// Two rows per count:
//   TrafficFrame/N  the cars spread over the whole network and kept out of the view check, so most stand
//                   frozen far away; it shows what far cars cost
//   TrafficNear/N   every car on its wheels within reach of the player, under the city's rules: cars the
//                   view check or a crash takes away are replaced by new ones near the player
//
//   traffic_frame            20, 50, 100, 200 and 400 cars far, 25, 50, 100 and 200 near
//   traffic_frame 400 1000   the counts given, in both rows
#include "bench/FrameTimes.h"
#include "bench/PeakMemory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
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
const int cDefaultNearCounts[] = {25, 50, 100, 200};

/// Where one car starts: a point on the lane towards `next`, which the car then drives to.
struct Spot {
    /// The car placed there, until the traffic rules take it away.
    eng::Ref<game::SeekSteer> driver;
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
        return Spot{{}, l.next, Vector3::Lerp(l.from, l.to, (s - l.start) / l.length)};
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

/// Near the player the cars stand this far from him at most: inside the view check's reach, which takes
/// away cars from 80 m that the player cannot see (the overhead camera sees none of those).
constexpr float cNearRadius = 78.0f;
/// Near the player the lanes hold a queue of cars: a car's length and a metre and a half.
constexpr float cQueueClearance = 6.0f;
/// Cars in neighbouring lanes pass this far apart, centre to centre.
constexpr float cLaneWidth = 3.0f;
/// No car starts closer to the player than this, so that none starts in his way.
constexpr float cNearPlayer = 10.0f;
/// Cars counted as near the player.
constexpr float cReach = 150.0f;

/// Points every `cQueueClearance` along every lane (each node to each of its successors) that lie within
/// `cNearRadius` of `centre` and clear of the player's spot.
std::vector<Spot> LanePointsNear(const std::vector<game::Waypoint*>& nodes, const Vector3& centre) {
    std::vector<Spot> points;
    for (const game::Waypoint* node : nodes) {
        const Vector3 from = node->GetTransform().Position();
        for (const eng::Ref<eng::Transform>& next : node->NextCubes) {
            const Vector3 to = next->Position();
            const float length = Vector3::Distance(from, to);
            for (float s = 0.0f; s < length; s += cQueueClearance) {
                const Vector3 at = Vector3::Lerp(from, to, s / length);
                const float d = Vector3::Distance(Vector3(at.x, centre.y, at.z), centre);
                if (d <= cNearRadius && d >= cNearPlayer) {
                    points.push_back({{}, next.Get(), at});
                }
            }
        }
    }
    return points;
}

/// The lane node with the most lane within `cNearRadius` of it: where the near cars fit best.
Vector3 BusiestNode(const std::vector<game::Waypoint*>& nodes) {
    Vector3 best;
    size_t most = 0;
    for (const game::Waypoint* node : nodes) {
        const Vector3 at = node->GetTransform().Position();
        const size_t room = LanePointsNear(nodes, at).size();
        if (room > most) {
            most = room;
            best = at;
        }
    }
    return best;
}

/// Whether a car at `at` headed for `next` keeps clear of a car at `other`: a queue's length behind or
/// ahead of it, or beside it in the next lane.
bool ClearOf(const Vector3& at, const Vector3& next, const Vector3& other) {
    const Vector3 delta = other - at;
    if (Vector3(delta.x, 0.0f, delta.z).Magnitude() >= cQueueClearance) {
        return true;
    }
    const Vector3 heading = Vector3(next.x - at.x, 0.0f, next.z - at.z).Normalized();
    return std::fabs(heading.x * delta.z - heading.z * delta.x) >= cLaneWidth;
}

/// `cars` of the points, each clear of the ones taken before it, the nearest to `centre` first.
std::vector<Spot> ClearSpots(std::vector<Spot> points, const Vector3& centre, int cars) {
    std::sort(points.begin(), points.end(), [&centre](const Spot& a, const Spot& b) {
        return Vector3::Distance(a.at, centre) < Vector3::Distance(b.at, centre);
    });
    std::vector<Spot> spots;
    for (const Spot& point : points) {
        if (static_cast<int>(spots.size()) == cars) {
            break;
        }
        const bool clear = std::all_of(spots.begin(), spots.end(), [&point](const Spot& other) {
            return ClearOf(point.at, point.next->Position(), other.at);
        });
        if (clear) {
            spots.push_back(point);
        }
    }
    return spots;
}

/// The street: a road under the whole network, the player standing in its middle, the camera behind the
/// player and the traffic cars headed along their lanes.
class Street {
public:
    /// `near`: the player stands where the lanes are densest, the cars on the lanes around him, watched
    /// from above as the overhead camera does, so that the view check keeps every car within its reach;
    /// otherwise he stands in the middle of the network, the cars spread along all of it.
    void Build(eng::Scene& scene, int cars, bool near) {
        mScene = &scene;
        mNear = near;
        world::GameLayers::Define();
        mWaypoints = &world::WaypointNetwork::Build(scene);
        mNodes = mWaypoints->GetComponentsInChildren<game::Waypoint>();
        Vector3 centre;
        if (near) {
            centre = BusiestNode(mNodes);
        } else {
            for (const game::Waypoint* node : mNodes) {
                centre = centre + node->GetTransform().Position();
            }
            centre = centre * (1.0f / static_cast<float>(mNodes.size()));
        }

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
        if (near) {
            mCamera->GetTransform().SetPosition(Vector3(centre.x, cOverhead, centre.z - 10));
            mCamera->GetTransform().LookAt(Vector3(centre.x, 0, centre.z));
            const std::vector<Spot> points = LanePointsNear(mNodes, centre);
            mSpots = ClearSpots(points, centre, cars);
            // A new car starts on the node it is given, so each lane point near the player gets a node of
            // its own, leading on to the lane's next node.
            eng::GameObject* spots = scene.CreateGameObject("Lane Spots");
            for (const Spot& point : points) {
                eng::GameObject* marker = scene.CreateGameObject("Lane Spot", &spots->GetTransform());
                marker->GetTransform().SetPosition(point.at);
                auto* node = marker->AddComponent<game::Waypoint>();
                node->NextCubes.emplace_back(point.next);
                mNearNodes.push_back(node);
            }
            spots->SetActive(false);
        } else {
            mCamera->GetTransform().SetPosition(Vector3(centre.x, 2, centre.z - 4));
            mSpots = SpreadAlongLanes(mNodes, cars);
        }
        for (Spot& spot : mSpots) {
            spot.driver = AddCar(*spot.next);
        }
        mWaypoints->SetActive(false);
    }

    /// After the drivers' start-up, which puts each car on its node: each car goes back along its lane to
    /// its own spot, sunk to the road as its start-up does.
    void PlaceOnSpots() const { PlaceOn(mSpots); }

    /// The traffic rules take cars away (two cars that crash out of the player's sight, a car stuck out
    /// of sight, a car the view check finds out of view); as the spawner does in the game, a new car
    /// takes each one's place, clear of the others: far from the player on a lane node out of sight, or
    /// near him on a lane within `cNearRadius`. Returns how many were placed.
    int Replace(int cars) {
        // Every removal lowers the spawner's live count, which the street starts at the count placed.
        if (game::CarSpawnScript::TotalCars >= cars) {
            return 0;
        }
        const std::vector<game::SeekSteer*> live = mScene->FindObjectsOfType<game::SeekSteer>();
        int placed = 0;
        if (mNear) {
            // Near the player a new car starts on a free lane spot: clear of the cars there and of the
            // ones placed now.
            std::vector<Vector3> taken;
            for (const game::SeekSteer* car : live) {
                taken.push_back(car->GetTransform().Position());
            }
            for (size_t i = 0; i < mNearNodes.size() && static_cast<int>(live.size()) + placed < cars; ++i) {
                mNextNode = (mNextNode + 1) % mNearNodes.size();
                game::Waypoint* node = mNearNodes[mNextNode];
                const Vector3 at = node->GetTransform().Position();
                const Vector3 next = node->NextCubes[0]->Position();
                if (std::all_of(taken.begin(), taken.end(),
                                [&](const Vector3& other) { return ClearOf(at, next, other); })) {
                    AddCar(node->GetTransform());
                    taken.push_back(at);
                    ++placed;
                    ++game::CarSpawnScript::TotalCars;
                }
            }
            return placed;
        }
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

    /// Cars placed at the start, of those asked for (near the player the lanes may hold fewer).
    int Placed() const { return static_cast<int>(mSpots.size()); }

    /// Cars within `cReach` of the player that are shown and collide (not frozen far away).
    long Shown() const {
        const Vector3 player = mPlayer->GetTransform().Position();
        long shown = 0;
        for (const game::SeekSteer* car : mScene->FindObjectsOfType<game::SeekSteer>()) {
            shown += car->Visible == 1 && Vector3::Distance(car->GetTransform().Position(), player) <= cReach
                         ? 1
                         : 0;
        }
        return shown;
    }

    /// Cars on their wheels (their bodies moved by physics, not placed along the lane) within `cReach`
    /// of the player.
    long Physical() const {
        const Vector3 player = mPlayer->GetTransform().Position();
        long near = 0;
        for (const eng::Rigidbody* body : mScene->FindObjectsOfType<eng::Rigidbody>()) {
            near += body != mPlayer->GetComponent<eng::Rigidbody>() && !body->IsKinematic() &&
                            Vector3::Distance(body->GetTransform().Position(), player) <= cReach
                        ? 1
                        : 0;
        }
        return near;
    }

private:
    /// Further than this from the player a new car is out of sight, as the spawner's are.
    static constexpr float cOutOfSight = 150.0f;
    /// The overhead camera's height over the player.
    static constexpr float cOverhead = 60.0f;

    /// Each car still there goes to its spot, sunk to the road as its start-up left it.
    static void PlaceOn(const std::vector<Spot>& spots) {
        for (const Spot& spot : spots) {
            if (game::SeekSteer* driver = spot.driver.Get()) {
                eng::Transform& car = driver->GetTransform();
                car.SetPosition(Vector3(spot.at.x, car.Position().y, spot.at.z));
                car.LookAt(Vector3(spot.next->Position().x, car.Position().y, spot.next->Position().z));
            }
        }
    }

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
        // Far away, kept out of the view check, which removes cars behind the camera, so that the count
        // stays at N; near the player every rule of the city's traffic holds.
        driver->MissionCar = !mNear;
        return driver;
    }

    eng::Scene* mScene = nullptr;
    eng::GameObject* mWaypoints = nullptr;
    eng::GameObject* mPlayer = nullptr;
    eng::GameObject* mCamera = nullptr;
    std::vector<game::Waypoint*> mNodes;
    std::vector<Spot> mSpots;
    /// Nodes on the lanes near the player, every queue's length, where new cars start.
    std::vector<game::Waypoint*> mNearNodes;
    bool mNear = false;
    size_t mNextNode = 0;
    int mBuilt = 0;
};

/// One row: `near` as in Street::Build.
void RunTraffic(benchmark::State& state, bool near) {
    const int cars = static_cast<int>(state.range(0));
    game::GameValues::RegisterAll();
    eng::Engine engine;
    engine.ResetForNewRun();
    eng::Random::InitState(7);
    bench::PeakMemory::Reset();
    const std::string name = (near ? "Traffic near " : "Traffic ") + std::to_string(cars);
    Street street;
    eng::SceneManager::Register(
        name, [cars, near, &street](eng::Scene& scene) { street.Build(scene, cars, near); });
    eng::SceneManager::LoadImmediately(name);
    // A frame without time runs the drivers' start-up.
    engine.Frame(0.0f);
    street.PlaceOnSpots();
    game::CarSpawnScript::TotalCars = street.Placed();
    engine.Frame(cFrame);
    // The spawner brings cars in one at a time, so their once-a-second updates never fall on one frame.
    for (game::SeekSteer* driver : eng::SceneManager::ActiveScene()->FindObjectsOfType<game::SeekSteer>()) {
        driver->ColliderTimer = eng::Random::Range(0.0f, 1.0f);
        driver->CalculateTimer = eng::Random::Range(0.0f, 0.5f);
    }
    int replaced = 0;
    long physicalFrames = 0;
    const auto between = [&] { replaced += street.Replace(street.Placed()); };
    for (int i = 0; i < cWarmUp; ++i) {
        engine.Frame(cFrame);
        between();
    }
    replaced = 0;
    bench::FrameTimes times;
    const eng::PhysicsWorld::Stats before = eng::PhysicsWorld::Instance().GetStats();
    for (auto _ : state) {
        times.Measure(engine, cMeasured, cFrame, [&] {
            between();
            physicalFrames += street.Physical();
        });
    }
    const eng::PhysicsWorld::Stats& after = eng::PhysicsWorld::Instance().GetStats();
    const size_t live = eng::SceneManager::ActiveScene()->FindObjectsOfType<game::SeekSteer>().size();
    const long physical = street.Physical();
    const long shown = street.Shown();
    const bench::FrameTimes::Summary wall = times.Wall();
    const bench::FrameTimes::Summary cpu = times.Cpu();
    const double peak = bench::PeakMemory::MiB();
    state.counters["mean_ms"] = cpu.mean;
    state.counters["p99_ms"] = cpu.p99;
    state.counters["live"] = static_cast<double>(live);
    state.counters["physical"] = static_cast<double>(physical);
    state.counters["shown"] = static_cast<double>(shown);
    state.counters["peak_mib"] = peak;
    std::printf(
        "traffic %s, %4d cars asked for, %4d placed, %4zu live at the end (%s; %d taken by the traffic "
        "rules and replaced): thread CPU mean %.3f ms, p99 %.3f ms; wall mean %.3f ms, p99 %.3f ms "
        "over %d frames\n",
        near ? "near the player" : "over the city", cars, street.Placed(), live,
        live == static_cast<size_t>(street.Placed()) ? "all live" : "SOME MISSING", replaced, cpu.mean,
        cpu.p99, wall.mean, wall.p99, cMeasured);
    std::printf(
        "  within %.0f m of the player at the end: %ld cars shown, %ld of them on their wheels (%.1f on "
        "average); peak memory %.0f MiB\n",
        static_cast<double>(cReach), shown, physical, static_cast<double>(physicalFrames) / cMeasured, peak);
    std::printf(
        "  physics work over the run: %llu body re-adds, %llu shape builds, %llu broadphase rebuilds, %llu "
        "fixed-tree builds, %llu moving-tree builds\n",
        static_cast<unsigned long long>(after.bodyReAdds - before.bodyReAdds),
        static_cast<unsigned long long>(after.shapeBuilds - before.shapeBuilds),
        static_cast<unsigned long long>(after.broadphaseRebuilds - before.broadphaseRebuilds),
        static_cast<unsigned long long>(after.fixedTreeBuilds - before.fixedTreeBuilds),
        static_cast<unsigned long long>(after.movingTreeBuilds - before.movingTreeBuilds));
    std::fflush(stdout);
    eng::SceneManager::UnloadActive();
}

void TrafficFrame(benchmark::State& state) {
    RunTraffic(state, false);
}

void TrafficNear(benchmark::State& state) {
    RunTraffic(state, true);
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
    std::vector<int> nearCounts = counts;
    if (counts.empty()) {
        counts.assign(std::begin(cDefaultCounts), std::end(cDefaultCounts));
        nearCounts.assign(std::begin(cDefaultNearCounts), std::end(cDefaultNearCounts));
    }
    auto* far = benchmark::RegisterBenchmark("TrafficFrame", TrafficFrame);
    for (int n : counts) {
        far->Arg(n);
    }
    far->Iterations(1)->Unit(benchmark::kMillisecond);
    auto* near = benchmark::RegisterBenchmark("TrafficNear", TrafficNear);
    for (int n : nearCounts) {
        near->Arg(n);
    }
    near->Iterations(1)->Unit(benchmark::kMillisecond);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The city's expected physics load: 2000 static buildings in 10 x 10 blocks of 20 on a 600 x 600 m grid
// (the blocks of render_city), driven and teleported cars, walkers and the queries the game makes each
// step. Prints the median and 99th percentile time per fixed step.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include "bench/PeakMemory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <time.h>
#include <vector>

using namespace eng;

namespace {

// At 0.02 s a step, the warm-up covers 4 s of simulated time and the measured part 60 s.
constexpr float cStep = 0.02f;
constexpr int cWarmUp = 200;
constexpr int cMeasured = 3000;
// Half the side of the grid: 10 blocks of 60 m make 600 m. Change the pitch or the block count and
// this must follow, or the grid is no longer centred on the origin.
constexpr float cCityHalf = 300.0f;
constexpr float cBlockPitch = 60.0f;
constexpr float cRoad = 12.0f;
constexpr int cBlocksPerSide = 10;
/// Each block holds a grid of 5 x 4 buildings inside its kerbs.
constexpr int cBuildingsAcross = 5;
constexpr int cBuildingsDeep = 4;
constexpr int cTeleportedCars = 20;
constexpr int cWheeledCars = 10;
constexpr int cWalkers = 20;
constexpr int cRays = 200;
constexpr int cSpheres = 20;

/// Centre line of the road before block i along one axis (i = 0 to cBlocksPerSide).
float RoadCentre(int i) {
    // Road 0 lies at -300, road 5 at 0 and road 10 at 300.
    return -cCityHalf + cBlockPitch * static_cast<float>(i);
}

/// A car moving round a rectangle of roads at a steady speed, placed by writing its transform.
struct Loop {
    // BuildCity fills the first five members by position in a braced list, so their order matters.
    Transform* car = nullptr;
    // Two opposite corners, with x0 < x1 and z0 < z1; Advance needs both sides positive.
    float x0, z0, x1, z1;
    // Metres along the perimeter from the corner (x0, z0), wrapped at one full lap.
    float travelled = 0.0f;
    float speed = 10.0f;

    // Goes along +x, +z, -x and then -z. Each failed test takes the finished side off `s`, so `s`
    // is the distance along the current side. On a 300 x 240 loop with travelled = 600, s falls to
    // 300, then to 60, which puts the car on the third side, 60 m back from x1.
    void Advance(float dt) {
        const float w = x1 - x0;
        const float h = z1 - z0;
        travelled = std::fmod(travelled + speed * dt, 2.0f * (w + h));
        float s = travelled;
        Vector3 at;
        Vector3 heading;
        if (s < w) {
            // The height 0.75 is half the 1.5 m box that BuildCity gives these cars, so they stand
            // on the ground at y = 0.
            at = {x0 + s, 0.75f, z0};
            heading = Vector3::Right();
        } else if ((s -= w) < h) {
            at = {x1, 0.75f, z0 + s};
            heading = Vector3::Forward();
        } else if ((s -= h) < w) {
            at = {x1 - s, 0.75f, z1};
            heading = Vector3::Left();
        } else {
            s -= w;
            at = {x0, 0.75f, z1 - s};
            heading = Vector3::Back();
        }
        car->SetPositionAndRotation(at, Quaternion::LookRotation(heading));
    }
};

// Handles to the moving objects of the loaded scene, usable only while it stays loaded. wheels[i]
// belongs to wheeled[i], with the front pair at indices 0 and 1.
struct City {
    std::vector<Loop> loops;
    std::vector<Rigidbody*> wheeled;
    std::vector<std::vector<WheelCollider*>> wheels;
    std::vector<Rigidbody*> walkers;
};

void BuildCity(Scene& scene, City& city) {
    // The fixed seed gives the same buildings on each run. Every building draws width, depth and
    // height in that order, so adding or moving a draw changes all the buildings after it.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    GameObject* ground = scene.CreateGameObject("Ground");
    // A slab 1 m thick centred at -0.5 puts its top at y = 0, the level the other heights are
    // measured from.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({2000, 1, 2000});

    const float inner = cBlockPitch - cRoad;
    for (int bx = 0; bx < cBlocksPerSide; ++bx) {
        for (int bz = 0; bz < cBlocksPerSide; ++bz) {
            // Half a road in from the road's centre line: block 0 starts at -294 and its 48 m end
            // at -246, leaving 6 m to the centre of road 1 at -240.
            const float left = -cCityHalf + cBlockPitch * static_cast<float>(bx) + cRoad * 0.5f;
            const float back = -cCityHalf + cBlockPitch * static_cast<float>(bz) + cRoad * 0.5f;
            for (int i = 0; i < cBuildingsAcross; ++i) {
                for (int j = 0; j < cBuildingsDeep; ++j) {
                    const float width = 4.0f + 8.0f * unit(rng);
                    const float depth = 4.0f + 8.0f * unit(rng);
                    const float height = 5.0f + 35.0f * unit(rng);
                    // Centre of a cell 9.6 m wide, so the first column stands 4.8 m in from the
                    // kerb.
                    const float x = left + (static_cast<float>(i) + 0.5f) * inner / cBuildingsAcross;
                    const float z = back + (static_cast<float>(j) + 0.5f) * inner / cBuildingsDeep;
                    GameObject* b = scene.CreateGameObject("Building");
                    b->GetTransform().SetPosition({x, height * 0.5f, z});
                    b->AddComponent<BoxCollider>()->SetSize({width, height, depth});
                }
            }
        }
    }

    for (int i = 0; i < cTeleportedCars; ++i) {
        GameObject* car = scene.CreateGameObject("Traffic");
        car->AddComponent<BoxCollider>()->SetSize({2.0f, 1.5f, 4.5f});
        car->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // a is 0 to 4 and b is 0 or 3, so the far corners, roads a + 5 and b + 4, stay within the
        // grid. That makes ten loops of 300 x 240 m, each shared by cars i and i + 10.
        const int a = i % 5;
        const int b = (i * 3) % 6;
        Loop loop{&car->GetTransform(), RoadCentre(a), RoadCentre(b), RoadCentre(a + 5), RoadCentre(b + 4)};
        // Spreads the cars out: the two that share a loop start 130 m apart.
        loop.travelled = 13.0f * static_cast<float>(i);
        // A step of zero seconds only places the car at its starting point.
        loop.Advance(0.0f);
        city.loops.push_back(loop);
    }

    for (int i = 0; i < cWheeledCars; ++i) {
        GameObject* car = scene.CreateGameObject("Car");
        // Two rows of five at x = 400 to 500, on the ground slab but outside the 300 m half-width
        // of the city.
        car->GetTransform().SetPosition(
            {400.0f + 25.0f * static_cast<float>(i % 5), 0.6f, -100.0f + 60.0f * static_cast<float>(i / 5)});
        auto* shell = car->AddComponent<BoxCollider>();
        shell->SetCenter({0, 0.45f, 0});
        shell->SetSize({1.8f, 0.7f, 4.2f});
        auto* body = car->AddComponent<Rigidbody>();
        body->SetMass(1200.0f);
        body->SetCenterOfMass({0, 0.1f, 0});
        std::vector<WheelCollider*> set;
        // The two wheels at z = 1.4 must come first, because RunStep steers indices 0 and 1.
        for (const Vector3& at : {Vector3{-0.8f, 0, 1.4f}, Vector3{0.8f, 0, 1.4f}, Vector3{-0.8f, 0, -1.4f},
                                  Vector3{0.8f, 0, -1.4f}}) {
            GameObject* w = scene.CreateGameObject("Wheel", &car->GetTransform());
            w->GetTransform().SetLocalPosition(at);
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->SetRadius(0.35f);
            wheel->SetSuspensionDistance(0.2f);
            wheel->SetMotorTorque(150.0f);
            set.push_back(wheel);
        }
        city.wheeled.push_back(body);
        city.wheels.push_back(set);
    }

    for (int i = 0; i < cWalkers; ++i) {
        GameObject* walker = scene.CreateGameObject("Walker");
        // The capsule is 1.8 m tall, so a centre at 0.9 puts its foot on the ground.
        walker->GetTransform().SetPosition({RoadCentre(i % 10) + 3.0f, 0.9f, RoadCentre((i * 3) % 10)});
        auto* capsule = walker->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        auto* body = walker->AddComponent<Rigidbody>();
        body->SetMass(70.0f);
        // Keeps the capsule from tipping over while its velocity is set from outside.
        body->SetFreezeRotation(true);
        city.walkers.push_back(body);
    }
}

/// Everything the game asks of physics in one fixed step; returns a value so the work is kept.
size_t RunStep(City& city, int step, uint32_t& seed, std::vector<Collider*>& found) {
    const float t = static_cast<float>(step) * cStep;
    for (Loop& loop : city.loops) {
        loop.Advance(cStep);
    }
    for (size_t i = 0; i < city.wheeled.size(); ++i) {
        // Swings between -15 and 15, with each car one radian ahead of the car before it.
        const float steer = 15.0f * std::sin(t * 0.3f + static_cast<float>(i));
        city.wheels[i][0]->SetSteerAngle(steer);
        city.wheels[i][1]->SetSteerAngle(steer);
    }
    for (size_t i = 0; i < city.walkers.size(); ++i) {
        const float heading = t * 0.2f + static_cast<float>(i);
        Rigidbody* walker = city.walkers[i];
        // Only the horizontal velocity is replaced, a steady 1.4 m/s in a slowly turning
        // direction. The vertical part is kept so that falling is left to the physics.
        walker->SetVelocity({1.4f * std::cos(heading), walker->Velocity().y, 1.4f * std::sin(heading)});
    }

    PhysicsWorld& world = PhysicsWorld::Instance();
    // All inputs are written before the step, and the queries below come after it.
    world.Step(cStep);
    world.DispatchContacts();

    const auto next = [&seed] {
        // Unsigned arithmetic wraps, as this generator needs. Dropping the low 8 bits leaves 24,
        // which a float holds exactly, so dividing by 2^24 gives a value from 0 up to but not
        // including 1. `seed` is the caller's and carries on from step to step.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    size_t hits = 0;
    RaycastHit hit;
    const size_t sources = city.loops.size() + city.wheeled.size();
    for (int r = 0; r < cRays; ++r) {
        // Deals the rays out in turn over 30 cars, traffic first: of 200 rays each traffic car
        // gets seven and each wheeled car six.
        const size_t k = static_cast<size_t>(r) % sources;
        const Vector3 base = k < city.loops.size() ? city.loops[k].car->Position()
                                                   : city.wheeled[k - city.loops.size()]->Position();
        const float angle = next() * 2.0f * Mathf::PI;
        const Vector3 origin = base + Vector3{next() * 4.0f - 2.0f, 1.0f, next() * 4.0f - 2.0f};
        hits += Physics::Raycast(origin, {std::cos(angle), 0.0f, std::sin(angle)}, hit, 100.0f) ? 1 : 0;
    }
    for (int q = 0; q < cSpheres; ++q) {
        // The first ten spheres follow traffic cars 0 to 9 and the rest walkers 10 to 19. `q`
        // indexes the walkers directly, so cSpheres must not exceed cWalkers.
        const Vector3 centre = q < cTeleportedCars / 2 ? city.loops[static_cast<size_t>(q)].car->Position()
                                                       : city.walkers[static_cast<size_t>(q)]->Position();
        hits += static_cast<size_t>(Physics::OverlapSphereNonAlloc(centre, 4.0f, found));
    }
    return hits;
}

/// Milliseconds of CPU time this thread has used; unlike the wall clock it leaves out time the machine
/// gave to other processes.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

/// The median and 99th percentile of a list of timings.
std::pair<double, double> MedianAndP99(std::vector<double> ms) {
    // Sorts its own copy, so the caller's list keeps its order. The list must not be empty; for
    // 3000 timings the results are elements 1500 and 2970.
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[static_cast<size_t>(static_cast<double>(ms.size()) * 0.99)]};
}

void PhysicsCity(benchmark::State& state) {
    bench::PeakMemory::Reset();
    for (auto _ : state) {
        City city;
        // The builder holds a reference to this iteration's `city`, so it is registered again for
        // each one, just before the load.
        SceneManager::Register("PhysicsCity", [&city](Scene& scene) { BuildCity(scene, city); });
        SceneManager::LoadImmediately("PhysicsCity");
        uint32_t seed = 7;
        std::vector<Collider*> found;
        found.reserve(64);
        size_t sink = 0;
        for (int step = 0; step < cWarmUp; ++step) {
            sink += RunStep(city, step, seed, found);
        }
        std::vector<double> wall;
        std::vector<double> cpu;
        // Reserved up front so that no reallocation lands in a sample: the push to `cpu` happens
        // inside the wall interval.
        wall.reserve(cMeasured);
        cpu.reserve(cMeasured);
        // Step numbers carry on from the warm-up, so steering and walking directions do not jump
        // when measuring begins.
        for (int step = cWarmUp; step < cWarmUp + cMeasured; ++step) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadMilliseconds();
            sink += RunStep(city, step, seed, found);
            cpu.push_back(ThreadMilliseconds() - cpuStart);
            wall.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        // Uses the summed query hits, so the compiler cannot drop the work that produced them.
        benchmark::DoNotOptimize(sink);
        const auto [median, p99] = MedianAndP99(wall);
        const auto [cpuMedian, cpuP99] = MedianAndP99(cpu);
        // The mean speed shows whether the wheeled cars really drove during the run.
        float speed = 0.0f;
        for (Rigidbody* car : city.wheeled) {
            speed += car->Velocity().Magnitude();
        }
        std::printf("physics city, %d steps after %d warm-up (budget 0.5 ms per step):\n"
                    "  wall time   median %.3f ms, p99 %.3f ms\n"
                    "  thread CPU  median %.3f ms, p99 %.3f ms\n"
                    "  wheeled cars' mean speed %.1f m/s; peak memory %.0f MiB\n",
                    cMeasured, cWarmUp, median, p99, cpuMedian, cpuP99,
                    speed / static_cast<float>(city.wheeled.size()), bench::PeakMemory::MiB());
        state.counters["median_ms"] = median;
        state.counters["p99_ms"] = p99;
        state.counters["cpu_median_ms"] = cpuMedian;
        state.counters["cpu_p99_ms"] = cpuP99;
        state.counters["peak_mib"] = bench::PeakMemory::MiB();
        // Comes after the last read through the pointers in `city`.
        SceneManager::UnloadActive();
    }
}

// One iteration already holds the 3000 timed steps; without the fixed count the library would
// choose its own.
BENCHMARK(PhysicsCity)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

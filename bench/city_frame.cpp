// A headless frame of "FreeRoam 2" (logic, physics, animation; no drawing) with the city's traffic and
// pedestrians live, and the cold load of the scene. Prints the mean and 99th percentile time per frame.
#include "bench/FrameTimes.h"
#include "cameras/CameraOrbit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Store.h"
#include "game/GUIControls.h"
#include "traffic/CarSpawnScript.h"
#include "traffic/CharacterAnimation.h"
#include "traffic/SeekSteer.h"
#include "traffic/SpawnCharacters.h"
#include "world/SceneCatalog.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int cWarmUp = 120;
constexpr int cFillUp = 5400;
constexpr int cMeasured = 3000;
constexpr float cFrame = 1.0f / 60.0f;

const eng::Vector3 cStreetCorner(57.5f, 0.0f, 125.0f);
constexpr size_t cPedestrians = 20;

/// The pedestrian spawner makes twenty tries at a free spot on the walk loops, which place about fifteen;
/// it tries again until twenty walk, and any beyond twenty go.
void TopUpPedestrians(eng::Scene& scene) {
    const std::vector<game::SpawnCharacters*> spawners = scene.FindObjectsOfType<game::SpawnCharacters>();
    game::SpawnCharacters* spawner = spawners.empty() ? nullptr : spawners.front();
    for (int round = 0; spawner != nullptr && round < 5 &&
                        scene.FindObjectsOfType<game::CharacterAnimation>().size() < cPedestrians;
         ++round) {
        spawner->Start();
    }
    std::vector<game::CharacterAnimation*> walkers = scene.FindObjectsOfType<game::CharacterAnimation>();
    for (size_t i = cPedestrians; i < walkers.size(); ++i) {
        eng::Object::Destroy(&walkers[i]->GetGameObject());
    }
}

void CityFrame(benchmark::State& state) {
    eng::Store::Instance().Open(":memory:");
    world::SceneCatalog::RegisterAll();
    eng::Engine engine;
    const auto loadStart = std::chrono::steady_clock::now();
    eng::SceneManager::LoadImmediately("FreeRoam 2");
    const double loadMs = bench::FrameTimes::Milliseconds(std::chrono::steady_clock::now() - loadStart);
    // Skip the start screen: play at once, as after pressing Play on a device that ran its probe.
    eng::Store::Instance().SetInt("SetPerformance", 1);
    for (int i = 0; i < cWarmUp; ++i) {
        engine.Frame(cFrame);
    }
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    auto* controller = scene->FindIncludingInactive("GUIControls")->GetComponent<game::GUIControls>();
    controller->OnPlayButtonClick();
    // On the sidewalk of a street between buildings near a crossing, looking up the street.
    scene->FindIncludingInactive("Player")->GetTransform().SetPosition(cStreetCorner);
    game::CameraOrbit::x = 0.0f;
    // The spawner's count starts at 9 for the 2 cars it places at start-up, so its cap of 20 would hold
    // 13 cars; counting from the cars there are lets the streets fill to 20.
    game::CarSpawnScript::TotalCars = static_cast<int>(scene->FindObjectsOfType<game::SeekSteer>().size());
    TopUpPedestrians(*scene);
    // A minute and a half of play: the spawner fills the streets up to its cap.
    for (int i = 0; i < cFillUp; ++i) {
        engine.Frame(cFrame);
    }
    const size_t pedestrians = scene->FindObjectsOfType<game::CharacterAnimation>().size();
    // The spawner's count starts above the cars it really places, so the cars are counted themselves.
    const size_t cars = scene->FindObjectsOfType<game::SeekSteer>().size();

    bench::FrameTimes times;
    for (auto _ : state) {
        times.Measure(engine, cMeasured, cFrame);
    }
    const size_t carsAtEnd = scene->FindObjectsOfType<game::SeekSteer>().size();
    const size_t pedestriansAtEnd = scene->FindObjectsOfType<game::CharacterAnimation>().size();
    const bench::FrameTimes::Summary wall = times.Wall();
    const bench::FrameTimes::Summary cpu = times.Cpu();
    state.counters["mean_ms"] = cpu.mean;
    state.counters["p99_ms"] = cpu.p99;
    state.counters["pedestrians"] = static_cast<double>(pedestrians);
    state.counters["cars"] = static_cast<double>(cars);
    state.counters["load_ms"] = loadMs;
    std::printf("city frame: %zu traffic cars and %zu pedestrians live (%zu and %zu at the end); thread CPU "
                "mean %.3f ms, p99 %.3f ms; wall mean %.3f ms, p99 %.3f ms over %d frames; scene build "
                "%.1f ms\n",
                cars, pedestrians, carsAtEnd, pedestriansAtEnd, cpu.mean, cpu.p99, wall.mean, wall.p99,
                cMeasured, loadMs);
    eng::SceneManager::Shutdown();
}

} // namespace

BENCHMARK(CityFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// A headless frame of "FreeRoam 2" (logic, physics, animation; no drawing) with the city's traffic and
// pedestrians live, and the cold load of the scene. Prints the mean and 99th percentile time per frame.
#include "bench/FrameTimes.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Store.h"
#include "game/GUIControls.h"
#include "traffic/CharacterAnimation.h"
#include "traffic/SeekSteer.h"
#include "world/SceneCatalog.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int cWarmUp = 120;
constexpr int cFillUp = 1800;
constexpr int cMeasured = 3000;
constexpr float cFrame = 1.0f / 60.0f;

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
    // Half a minute of play: the spawner fills the streets up to its cap.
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

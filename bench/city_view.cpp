// The city of "FreeRoam 2": building it headless, and drawing the densest street view off-screen at
// 1280 x 720 with the sun's shadows on, each frame presented as the game presents it (a headless swap
// waits for the frame before it). Each row reports its peak memory.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "world/GameLayers.h"
#include "world/city/CityBuilder.h"

#include "bench/FrameTimes.h"
#include "bench/PeakMemory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

using namespace eng;

constexpr int cWidth = 1280;
constexpr int cHeight = 720;

void RegisterCity() {
    SceneManager::Register("City Bench", [](Scene& scene) {
        world::CityBuilder::Build(scene);
        GameObject* go = scene.CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        auto* camera = go->AddComponent<Camera>();
        camera->SetCullingMask(world::GameLayers::MainCameraMask());
        // Eye height on a sidewalk of a middle avenue, looking north along it through the city.
        go->GetTransform().SetPosition({157.0f, 1.7f, -246.0f});
        go->GetTransform().LookAt({152.0f, 3.0f, 200.0f});
    });
}

void BuildCityHeadless(benchmark::State& state) {
    Engine engine;
    RegisterCity();
    for (auto _ : state) {
        SceneManager::LoadImmediately("City Bench");
        state.PauseTiming();
        SceneManager::UnloadActive();
        state.ResumeTiming();
    }
}

// Draws the street view at quality state.range(0); with state.range(1) set the camera walks north along
// the avenue at driving speed, 0.25 m a frame, so the sun's view of the city moves now and then.
void DrawStreetView(benchmark::State& state) {
    bench::PeakMemory::Reset();
    GraphicsDeviceOptions options;
    options.width = cWidth;
    options.height = cHeight;
    options.headless = true;
    std::string error;
    auto device = GraphicsDevice::Create(options, error);
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    Screen::SetSize(cWidth, cHeight);
    Engine engine;
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    RegisterCity();
    SceneManager::LoadImmediately("City Bench");
    Scene& scene = *SceneManager::ActiveScene();
    Renderer& renderer = Renderer::Instance();
    // The first frame merges the static batches and uploads them; it is not part of the figure.
    renderer.RenderFrame(scene, cWidth, cHeight);
    device->Swap();
    renderer.ReadScreen(1, 1);
    constexpr int cFrames = 300;
    const bool moving = state.range(1) != 0;
    Transform& camera = scene.Find("Main Camera")->GetTransform();
    const Vector3 home = camera.Position();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The main thread does the renderer's work and, under the software rasteriser, the vertex stage.
        const double threadStart = bench::FrameTimes::ThreadMilliseconds();
        for (int i = 0; i < cFrames; ++i) {
            if (moving) {
                camera.SetPosition(home + Vector3{0.0f, 0.0f, 0.25f * static_cast<float>(i)});
            }
            renderer.RenderFrame(scene, cWidth, cHeight);
            device->Swap();
        }
        renderer.ReadScreen(1, 1);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["fps"] = cFrames / seconds;
        state.counters["mainThreadMs"] = (bench::FrameTimes::ThreadMilliseconds() - threadStart) / cFrames;
    }
    state.counters["drawCalls"] = renderer.DrawCalls();
    state.counters["triangles"] = static_cast<double>(renderer.Triangles());
    state.counters["batches"] = renderer.StaticBatchCount();
    const double peak = bench::PeakMemory::MiB();
    state.counters["peak_mib"] = peak;
    std::printf(
        "street view at quality %s%s: %.1f frames per second, %.2f ms of the drawing thread a frame, %d "
        "draw calls, %lld triangles, peak memory %.0f MiB\n",
        QualitySettings::Current().name.c_str(), moving ? ", moving" : "", state.counters["fps"].value,
        state.counters["mainThreadMs"].value, renderer.DrawCalls(), renderer.Triangles(), peak);
    std::fflush(stdout);
    SceneManager::UnloadActive();
}

} // namespace

BENCHMARK(BuildCityHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DrawStreetView)
    ->ArgsProduct({{2, 1, 0}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_MAIN();

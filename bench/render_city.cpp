// Drawing a city off-screen: 2000 static boxes in four materials on a 600 x 600 m grid of blocks, a sun
// with shadows, 40 car-sized boxes driving the roads, a street-level camera looking along a road. Each
// frame is presented as the game presents it (a headless swap waits for the frame before it).
//
//   RenderCity/0  the camera stands still: the static casters' shadow map is drawn once and kept
//   RenderCity/1  the camera drives north along the road at 15 m/s: the shadow map is drawn again each
//                 time the sun's box steps on, as in the game
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"

#include "bench/FrameTimes.h"
#include "bench/PeakMemory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A fixed seed builds the city once, inside the scene-load callback, which hands its camera, car
// transforms and building count to the benchmark through a captured City. Each frame then places
// the cars from the frame number alone, renders and waits for the GPU, so runs draw the same
// sequence of pictures. Warm-up frames go through the same path before the clock starts. The
// device has to exist before the renderer is initialised, and both before the scene is built and
// drawn.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kBlocks = 10;
constexpr float kBlockPitch = 60.0f;
constexpr float kRoad = 12.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 600;

struct City {
    std::vector<eng::Transform*> cars;
    eng::Camera* camera = nullptr;
    eng::Vector3 eye;
    // Counts buildings only; the ground and the cars are left out.
    int boxesInView = 0;
};

float Range(float lo, float hi) {
    return eng::Random::Range(lo, hi);
}

City BuildCity(eng::Scene& scene) {
    City city;
    eng::Random::InitState(7);
    const auto box = eng::PrimitiveMesh::Box();
    const std::shared_ptr<eng::Material> materials[4] = {
        std::make_shared<eng::Material>("Concrete", eng::Color{0.72f, 0.7f, 0.66f}),
        std::make_shared<eng::Material>("Brick", eng::Color{0.7f, 0.4f, 0.3f}),
        std::make_shared<eng::Material>("Glass", eng::Color{0.45f, 0.58f, 0.7f}),
        std::make_shared<eng::Material>("Paint", eng::Color{0.9f, 0.85f, 0.6f}),
    };
    auto add = [&](const eng::Vector3& position, const eng::Vector3& size,
                   const std::shared_ptr<eng::Material>& m, bool isStatic) {
        eng::GameObject* go = scene.CreateGameObject(isStatic ? "Building" : "Car");
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetLocalScale(size);
        go->AddComponent<eng::MeshFilter>(box);
        go->AddComponent<eng::MeshRenderer>(m)->SetStatic(isStatic);
        return go;
    };
    const float extent = kBlocks * kBlockPitch;
    add({extent * 0.5f, -0.5f, extent * 0.5f}, {extent + 200.0f, 1.0f, extent + 200.0f},
        std::make_shared<eng::Material>("Asphalt", eng::Color{0.36f, 0.37f, 0.38f}), true);

    // Each block holds 5 x 4 buildings, 4-12 m wide and 5-40 m high, inside its kerbs.
    const float inner = kBlockPitch - kRoad;
    std::vector<eng::Bounds> buildings;
    for (int bx = 0; bx < kBlocks; ++bx) {
        for (int bz = 0; bz < kBlocks; ++bz) {
            for (int i = 0; i < 5; ++i) {
                for (int j = 0; j < 4; ++j) {
                    const float w = Range(4.0f, 12.0f);
                    const float d = Range(4.0f, 12.0f);
                    const float h = Range(5.0f, 40.0f);
                    const float x = bx * kBlockPitch + kRoad * 0.5f + (i + 0.5f) * inner / 5.0f;
                    const float z = bz * kBlockPitch + kRoad * 0.5f + (j + 0.5f) * inner / 4.0f;
                    add({x, h * 0.5f, z}, {w, h, d}, materials[(bx + bz + i + j) % 4], true);
                    buildings.emplace_back(eng::Vector3{x, h * 0.5f, z}, eng::Vector3{w, h, d});
                }
            }
        }
    }
    for (int c = 0; c < 40; ++c) {
        eng::GameObject* car = add({0, 0.75f, 0}, {2.0f, 1.5f, 4.5f}, materials[c % 4], false);
        city.cars.push_back(&car->GetTransform());
    }
    eng::GameObject* sun = scene.CreateGameObject("Sun");
    sun->GetTransform().SetEulerAngles({50.0f, -35.0f, 0.0f});
    sun->AddComponent<eng::Light>();

    // On the middle road at the south edge, eye height, looking north along it.
    eng::GameObject* eye = scene.CreateGameObject("Main Camera");
    eye->SetTag("MainCamera");
    city.eye = {5 * kBlockPitch, 1.7f, -25.0f};
    eye->GetTransform().SetPosition(city.eye);
    eye->GetTransform().SetEulerAngles({2.0f, 0.0f, 0.0f});
    city.camera = eye->AddComponent<eng::Camera>();
    city.camera->SetFarClipPlane(1000.0f);
    const eng::Frustum frustum(city.camera->ViewProjection(static_cast<float>(kWidth) / kHeight));
    for (const eng::Bounds& b : buildings) {
        city.boxesInView += frustum.Intersects(b) ? 1 : 0;
    }
    return city;
}

void MoveCars(City& city, int frame) {
    // Cars go round rectangular loops on the roads, each at its own place on its own loop.
    for (size_t c = 0; c < city.cars.size(); ++c) {
        // Sides run from 60 to 240 m and corners sit on multiples of the block pitch, which are
        // road centres. The furthest corner is 300 + 240 = 540 m, still on the grid.
        const float loop = kBlockPitch * static_cast<float>(1 + c % 4);
        const float origin = kBlockPitch * static_cast<float>(c % 6);
        const float perimeter = 4.0f * loop;
        // Distance along the loop: 0.25 m a frame plus 37 m per car index. Car 1 at frame 400 has
        // s = 100 + 37 = 137 on a 480 m loop.
        float s = std::fmod(static_cast<float>(frame) * 0.25f + static_cast<float>(c) * 37.0f, perimeter);
        eng::Vector3 p{origin, 0.75f, origin};
        float yaw = 0.0f;
        // Each failed test below takes one side off s, so a branch sees the distance from its own
        // corner. With s = 137 and sides of 120, the second branch gets 17 and moves the car 17 m
        // along x.
        if (s < loop) {
            p.z += s;
        } else if ((s -= loop) < loop) {
            p.z += loop;
            p.x += s;
            yaw = 90.0f;
        } else if ((s -= loop) < loop) {
            p.x += loop;
            p.z += loop - s;
            yaw = 180.0f;
        } else {
            s -= loop;
            p.x += loop - s;
            yaw = 270.0f;
        }
        city.cars[c]->SetPositionAndRotation(p, eng::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
}

/// How far the moving camera goes each frame: 15 m/s at 60 frames a second.
constexpr float kDrive = 0.25f;

void RenderCity(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    bench::PeakMemory::Reset();
    eng::GraphicsDeviceOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    std::string error;
    auto device = eng::GraphicsDevice::Create(options, error);
    eng::Renderer& renderer = eng::Renderer::Instance();
    if (!device || !renderer.Initialise(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    device->SetVSyncCount(0);
    eng::QualitySettings::SetQualityLevel(2);
    City city;
    eng::SceneManager::Register("City", [&city](eng::Scene& scene) { city = BuildCity(scene); });
    eng::SceneManager::LoadImmediately("City");
    eng::Scene& scene = *eng::SceneManager::ActiveScene();

    int frame = 0;
    auto drawFrame = [&] {
        MoveCars(city, frame);
        if (moving) {
            city.camera->GetTransform().SetPosition(city.eye + eng::Vector3{0.0f, 0.0f, kDrive * frame});
        }
        ++frame;
        renderer.RenderFrame(scene, kWidth, kHeight);
        device->Swap();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        drawFrame();
    }
    const long long shadowDrawsBefore = renderer.StaticShadowDraws();
    const double cpuStart = bench::FrameTimes::ProcessMilliseconds();
    const double mainStart = bench::FrameTimes::ThreadMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        drawFrame();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());
    // The frame rate swings with whatever else the machine runs; the CPU a frame costs (the rasteriser's
    // threads included) is what to compare between builds or engines.
    const double cpuMs = (bench::FrameTimes::ProcessMilliseconds() - cpuStart) / frames;
    const double mainMs = (bench::FrameTimes::ThreadMilliseconds() - mainStart) / frames;
    const double fps = static_cast<double>(state.iterations()) / seconds;
    const long long shadowDraws = renderer.StaticShadowDraws() - shadowDrawsBefore;
    const double peak = bench::PeakMemory::MiB();
    state.counters["fps"] = fps;
    state.counters["cpu_ms"] = cpuMs;
    state.counters["main_thread_ms"] = mainMs;
    state.counters["draw_calls"] = renderer.DrawCalls();
    state.counters["triangles"] = static_cast<double>(renderer.Triangles());
    state.counters["boxes_in_view"] = city.boxesInView;
    state.counters["shadow_redraws"] = static_cast<double>(shadowDraws);
    state.counters["peak_mib"] = peak;
    std::printf("render_city, camera %s: %.1f frames per second (%.2f ms a frame; CPU %.1f ms a frame in all "
                "threads, %.1f ms in the main one), %d draw calls, %lld "
                "triangles, %d of 2000 buildings in view at the start, static shadow map drawn %lld times in "
                "%lld frames, peak memory %.0f MiB, %s\n",
                moving ? "driving along the road" : "standing", fps, 1000.0 / fps, cpuMs, mainMs,
                renderer.DrawCalls(), renderer.Triangles(), city.boxesInView, shadowDraws,
                static_cast<long long>(state.iterations()), peak, device->RendererName().c_str());
    std::fflush(stdout);
    if (const char* path = std::getenv("RENDER_CITY_SHOT")) {
        renderer.RenderFrame(scene, kWidth, kHeight);
        renderer.ReadScreen(kWidth, kHeight)
            .SavePng(std::string(path) + (moving ? "-moving.png" : "-still.png"));
    }
    eng::SceneManager::UnloadActive();
}

BENCHMARK(RenderCity)->Arg(0)->Arg(1)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

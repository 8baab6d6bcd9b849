// A long headless run of "FreeRoam 2" and many reloads of it, watching the process's resident memory.
// Prints the resident size at intervals so that growth (a leak per frame or per reload) shows as a trend.
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Store.h"
#include "game/GUIControls.h"
#include "traffic/CarSpawnScript.h"
#include "world/SceneCatalog.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

// One pass first plays a single loaded scene for a long stretch, then loads it afresh again and
// again, sampling resident memory in both phases. Growth is measured from the first sample of each
// phase, not from the initial load, so that memory filled early on does not pass for a leak. The
// store is opened and the scenes registered before the engine exists and the first load runs.
constexpr int cFrames = 600'000;
constexpr int cFrameSample = 50'000;
constexpr int cReloads = 150;
constexpr int cFramesPerReload = 120;
constexpr int cReloadSample = 25;
constexpr int cStartScreenFrames = 120;
// A fixed step makes 600,000 frames equal 10,000 seconds of game time, however fast they run.
constexpr float cFrame = 1.0f / 60.0f;

/// Resident set size of this process in MiB, from /proc/self/statm.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long total = 0;
    long resident = 0;
    // The first two fields are total and resident size, both in pages. If the file can't be read,
    // resident stays 0 and so does the result.
    statm >> total >> resident;
    // With 4096-byte pages, 25,600 resident pages come to 100 MiB.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Loads the city and starts play, as after pressing Play on a device that ran its probe.
void LoadAndPlay(eng::Engine& engine) {
    eng::SceneManager::LoadImmediately("FreeRoam 2");
    // Set before the start-screen frames below, so the value is in place when they run.
    eng::Store::Instance().SetInt("SetPerformance", 1);
    for (int i = 0; i < cStartScreenFrames; ++i) {
        engine.Frame(cFrame);
    }
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    // The lookup includes inactive objects; the scene has to contain this object with its
    // component, as the result is used directly.
    scene->FindIncludingInactive("GUIControls")->GetComponent<game::GUIControls>()->OnPlayButtonClick();
}

void Soak(benchmark::State& state) {
    eng::Store::Instance().Open(":memory:");
    world::SceneCatalog::RegisterAll();
    eng::Engine engine;
    for (auto _ : state) {
        LoadAndPlay(engine);
        const double start = ResidentMiB();
        std::printf("soak: after the first load %.1f MiB\n", start);
        double firstSample = 0.0;
        double peak = start;
        // Counting from 1 puts the first sample at frame 50,000 and the last at 600,000, twelve in
        // all.
        for (int frame = 1; frame <= cFrames; ++frame) {
            engine.Frame(cFrame);
            if (frame % cFrameSample == 0) {
                const double rss = ResidentMiB();
                // Zero means no sample yet, so only the first one sets the baseline.
                firstSample = firstSample == 0.0 ? rss : firstSample;
                peak = std::max(peak, rss);
                std::printf("soak: frame %d: %.1f MiB, %d traffic cars, time scale %.1f\n", frame, rss,
                            game::CarSpawnScript::TotalCars, static_cast<double>(eng::Time::TimeScale()));
                // Flushed so that progress shows during the long run even when output goes to a
                // file or pipe.
                std::fflush(stdout);
            }
        }
        const double afterFrames = ResidentMiB();
        double firstReload = 0.0;
        for (int reload = 1; reload <= cReloads; ++reload) {
            // Each reload also runs the start-screen frames, so it costs 120 + 120 = 240 frames.
            LoadAndPlay(engine);
            for (int i = 0; i < cFramesPerReload; ++i) {
                engine.Frame(cFrame);
            }
            // Reload 1 is sampled as well, to give the baseline; the reported growth thus covers
            // the other 149.
            if (reload % cReloadSample == 0 || reload == 1) {
                const double rss = ResidentMiB();
                firstReload = firstReload == 0.0 ? rss : firstReload;
                peak = std::max(peak, rss);
                std::printf("soak: reload %d: %.1f MiB\n", reload, rss);
                std::fflush(stdout);
            }
        }
        const double end = ResidentMiB();
        state.counters["frames_growth_mib"] = afterFrames - firstSample;
        state.counters["reload_growth_mib"] = end - firstReload;
        // The highest of the samples, so a short spike between two of them is not seen.
        state.counters["peak_mib"] = peak;
        std::printf(
            "soak: %d frames grew %.1f MiB after the first sample; %d reloads grew %.1f MiB after the "
            "first; peak %.1f MiB\n",
            cFrames, afterFrames - firstSample, cReloads, end - firstReload, peak);
    }
    eng::SceneManager::Shutdown();
}

} // namespace

// One iteration already holds the full soak, so the library must not choose a count itself.
BENCHMARK(Soak)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();

// A long headless run of "FreeRoam 2" with the player on the move, and many reloads of it. Prints the
// resident memory and the frame times at intervals, so that growth (a leak per frame or per reload) or a
// frame that slows with time shows as a trend. The player runs along the traffic's lanes through the
// city, so the spawner keeps bringing cars in ahead of him and the traffic rules keep taking cars away.
#include "bench/FrameTimes.h"
#include "bench/PeakMemory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Store.h"
#include "game/GUIControls.h"
#include "traffic/CarSpawnScript.h"
#include "traffic/SeekSteer.h"
#include "traffic/Waypoint.h"
#include "world/SceneCatalog.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

using eng::Vector3;

// At 60 frames a second this is 10,000 s of play, about 2 h 47 min, reported in 600,000 / 50,000 =
// 12 samples. Keep it a multiple of `cFrameSample`: the loop in `Soak` runs whole samples, so a
// remainder would add a full extra one.
constexpr int cFrames = 600'000;
constexpr int cFrameSample = 50'000;
constexpr int cReloads = 150;
constexpr int cFramesPerReload = 120;
// Memory is printed after reload 1 and then after every 25th, so 150 reloads give seven lines.
constexpr int cReloadSample = 25;
constexpr int cStartScreenFrames = 120;
constexpr float cFrame = 1.0f / 60.0f;
/// The player's pace along the lanes: a run.
constexpr float cRunSpeed = 6.0f;
/// Frames between two counts of the cars that came and went.
constexpr int cCarCount = 30;

/// Resident set size of this process in MiB, from /proc/self/statm.
double ResidentMiB() {
    // The first two fields of statm are the total and the resident size, both in pages, hence the
    // page size below: 51,200 pages of 4 KiB are 200 MiB. If the file can't be read, the result is
    // 0.
    std::ifstream statm("/proc/self/statm");
    long total = 0;
    long resident = 0;
    statm >> total >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Loads the city and starts play, as after pressing Play on a device that ran its probe.
void LoadAndPlay(eng::Engine& engine) {
    eng::SceneManager::LoadImmediately("FreeRoam 2");
    eng::Store::Instance().SetInt("SetPerformance", 1);
    // Two seconds of frames run on the start screen before the click. The scene must hold a
    // "GUIControls" object with that component, since neither lookup is checked.
    for (int i = 0; i < cStartScreenFrames; ++i) {
        engine.Frame(cFrame);
    }
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    scene->FindIncludingInactive("GUIControls")->GetComponent<game::GUIControls>()->OnPlayButtonClick();
}

/// Moves the player along the traffic's lanes, node to node, taking a random next lane at each node.
class Runner {
public:
    // Starts from the node nearest the player that leads somewhere; a node without successors
    // would end the run at once. With no such node `mTo` stays null and `Step` never moves him.
    // The scene must have a "Player".
    explicit Runner(eng::Scene& scene) {
        eng::GameObject* player = scene.FindIncludingInactive("Player");
        mBody = player->GetComponent<eng::Rigidbody>();
        mPlayer = &player->GetTransform();
        const Vector3 start = mPlayer->Position();
        float nearest = 1e30f;
        eng::GameObject* waypoints = scene.FindIncludingInactive("Waypoints");
        const std::vector<game::Waypoint*> nodes =
            waypoints != nullptr ? waypoints->GetComponentsInChildren<game::Waypoint>(true)
                                 : std::vector<game::Waypoint*>{};
        for (game::Waypoint* node : nodes) {
            const float d = Vector3::Distance(node->GetTransform().Position(), start);
            if (!node->NextCubes.empty() && d < nearest) {
                nearest = d;
                mFrom = node;
            }
        }
        // The run begins on the node itself, so the first `Step` takes the player from his start
        // straight onto the lane.
        mAt = mFrom != nullptr ? mFrom->GetTransform().Position() : start;
        PickNext();
    }

    /// One frame's run.
    void Step() {
        if (mTo == nullptr) {
            return;
        }
        // 6 m/s over 1/60 s is 0.1 m. What is left on reaching a node carries on into the next
        // lane: 0.04 m short of it, he arrives and goes 0.06 m further, so short lanes don't slow
        // him.
        float left = cRunSpeed * cFrame;
        while (left > 0.0f && mTo != nullptr) {
            const Vector3 to = mTo->GetTransform().Position();
            const float d = Vector3::Distance(mAt, to);
            if (d > left) {
                mAt = Vector3::MoveTowards(mAt, to, left);
                break;
            }
            left -= d;
            mAt = to;
            mFrom = mTo;
            PickNext();
        }
        // The route is kept in `mAt` and not read back from the player, so a bump or a fall
        // between steps is overwritten here and can't push him off the lanes.
        if (mBody != nullptr) {
            mBody->SetPosition(mAt);
        } else {
            mPlayer->SetPosition(mAt);
        }
    }

    float Travelled() const { return mTravelled; }

private:
    void PickNext() {
        // Cleared first, so that a dead end, an empty reference or a target without a `Waypoint`
        // leaves it null, which stops the runner for good.
        mTo = nullptr;
        if (mFrom == nullptr || mFrom->NextCubes.empty()) {
            return;
        }
        const int count = static_cast<int>(mFrom->NextCubes.size());
        eng::Transform* next = mFrom->NextCubes[static_cast<size_t>(eng::Random::Range(0, count))].Get();
        mTo = next != nullptr ? next->GetGameObject().GetComponent<game::Waypoint>() : nullptr;
        if (mTo != nullptr) {
            // The whole lane is added when it is chosen, so the total runs ahead of the player by
            // what remains of his current lane.
            mTravelled += Vector3::Distance(mFrom->GetTransform().Position(), mTo->GetTransform().Position());
        }
    }

    eng::Transform* mPlayer = nullptr;
    eng::Rigidbody* mBody = nullptr;
    game::Waypoint* mFrom = nullptr;
    game::Waypoint* mTo = nullptr;
    Vector3 mAt;
    float mTravelled = 0.0f;
};

/// The traffic cars that came and went between counts.
class CarCount {
public:
    // Compares the cars of this count with those of the last: from {A, B} to {B, C} one came and
    // one went. The first call finds `mLast` empty and counts every car as come. A car that comes
    // and goes between two calls is missed.
    void Count(eng::Scene& scene) {
        std::set<const game::SeekSteer*> now;
        for (const game::SeekSteer* car : scene.FindObjectsOfType<game::SeekSteer>()) {
            now.insert(car);
        }
        for (const game::SeekSteer* car : now) {
            mCame += mLast.count(car) == 0 ? 1 : 0;
        }
        for (const game::SeekSteer* car : mLast) {
            mWent += now.count(car) == 0 ? 1 : 0;
        }
        // Must be read before the move below, which gives the set away.
        mLive = now.size();
        mLast = std::move(now);
    }

    long Came() const { return mCame; }
    long Went() const { return mWent; }
    size_t Live() const { return mLive; }

private:
    // May hold addresses of cars destroyed since, so they are only compared, never dereferenced.
    std::set<const game::SeekSteer*> mLast;
    long mCame = 0;
    long mWent = 0;
    size_t mLive = 0;
};

void Soak(benchmark::State& state) {
    eng::Store::Instance().Open(":memory:");
    world::SceneCatalog::RegisterAll();
    eng::Engine engine;
    // The fixed seed comes before the first load, so the runner's choices of lane draw from the
    // same sequence in each run.
    eng::Random::InitState(7);
    bench::PeakMemory::Reset();
    for (auto _ : state) {
        LoadAndPlay(engine);
        eng::Scene* scene = eng::SceneManager::ActiveScene();
        Runner runner(*scene);
        CarCount cars;
        cars.Count(*scene);
        // The cars present at the load are no arrivals; this is subtracted wherever arrivals are
        // reported. Departures need no such baseline, being zero after the first count.
        const long cameAtStart = cars.Came();
        const double start = ResidentMiB();
        std::printf("soak: after the first load %.1f MiB\n", start);
        double firstSample = 0.0;
        double peak = start;
        double slowestMean = 0.0;
        double worstP99 = 0.0;
        bench::FrameTimes times;
        for (int frame = 0; frame < cFrames; frame += cFrameSample) {
            // `i` starts again at 0 for each sample. At one call a frame the last count falls on
            // frame 49,980, so the printed car figures can be 20 frames old.
            times.Measure(engine, cFrameSample, cFrame, [&, i = 0]() mutable {
                runner.Step();
                if (++i % cCarCount == 0) {
                    cars.Count(*scene);
                }
            });
            const double rss = ResidentMiB();
            // 0.0 means not yet set. Growth is measured from the first sample and not from the
            // load, which leaves out what the first 50,000 frames take up while settling.
            firstSample = firstSample == 0.0 ? rss : firstSample;
            peak = std::max(peak, rss);
            const bench::FrameTimes::Summary cpu = times.Cpu();
            slowestMean = std::max(slowestMean, cpu.mean);
            worstP99 = std::max(worstP99, cpu.p99);
            std::printf("soak: frame %d: %.1f MiB, %zu traffic cars (%ld came, %ld went so far), player ran "
                        "%.1f km; frame mean %.3f ms, p99 %.3f ms; time scale %.1f\n",
                        frame + cFrameSample, rss, cars.Live(), cars.Came() - cameAtStart, cars.Went(),
                        static_cast<double>(runner.Travelled()) / 1000.0, cpu.mean, cpu.p99,
                        static_cast<double>(eng::Time::TimeScale()));
            std::fflush(stdout);
        }
        const double afterFrames = ResidentMiB();
        double firstReload = 0.0;
        // `runner` and `scene` belong to the first load and must not be used from here on; of
        // `cars` only the totals are read.
        for (int reload = 1; reload <= cReloads; ++reload) {
            LoadAndPlay(engine);
            for (int i = 0; i < cFramesPerReload; ++i) {
                engine.Frame(cFrame);
            }
            if (reload % cReloadSample == 0 || reload == 1) {
                const double rss = ResidentMiB();
                // Reload 1 is the baseline, so like is compared with like: 210 MiB here and 225
                // MiB at the end is 15 MiB over 149 reloads, about 0.1 MiB each.
                firstReload = firstReload == 0.0 ? rss : firstReload;
                peak = std::max(peak, rss);
                std::printf("soak: reload %d: %.1f MiB\n", reload, rss);
                std::fflush(stdout);
            }
        }
        const double end = ResidentMiB();
        state.counters["frames_growth_mib"] = afterFrames - firstSample;
        state.counters["reload_growth_mib"] = end - firstReload;
        // The samples can miss a short spike between them, so the larger of their peak and the
        // tracked one is reported.
        state.counters["peak_mib"] = std::max(peak, bench::PeakMemory::MiB());
        state.counters["slowest_mean_ms"] = slowestMean;
        state.counters["worst_p99_ms"] = worstP99;
        state.counters["cars_came"] = static_cast<double>(cars.Came() - cameAtStart);
        state.counters["cars_went"] = static_cast<double>(cars.Went());
        std::printf(
            "soak: %d frames grew %.1f MiB after the first sample; %d reloads grew %.1f MiB after the "
            "first; peak %.1f MiB; %ld cars came and %ld went; slowest sample's frame mean %.3f ms, "
            "worst p99 %.3f ms\n",
            cFrames, afterFrames - firstSample, cReloads, end - firstReload,
            std::max(peak, bench::PeakMemory::MiB()), cars.Came() - cameAtStart, cars.Went(), slowestMean,
            worstP99);
    }
    // Runs while `engine` is still alive, as that is destroyed only when the function returns.
    eng::SceneManager::Shutdown();
}

} // namespace

// One iteration is the entire soak, so the count is fixed to keep the library from choosing its
// own.
BENCHMARK(Soak)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();

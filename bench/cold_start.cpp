// Runs of the game binary from nothing, as a player starts it: the time and the peak memory of each run,
// measured by the parent process (wall clock to exit, the child's peak resident set size).
//
//   ColdStart/City     straight into "FreeRoam 2" to its first drawn frame (the splash and the start screen
//                      skipped): the start-up a player waits through, built and drawn once
//   ColdStart/Default  the default start headless for 120 frames (splash, loading, the city behind its
//                      start screen), drawing every frame
//
//   COLD_START_GAME=/path/to/game cold_start    the same runs of another build
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int cRuns = 7;

/// One finished run of the game.
struct Run {
    double seconds = 0.0;
    /// CPU time of all its threads (user and system), which a busy machine stretches less than the wall.
    double cpuSeconds = 0.0;
    double peakMiB = 0.0;
    int status = -1;
};

/// Runs the game with `args`, its output thrown away, and waits for it to exit.
Run RunGame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // COLD_START_GAME names another build of the game to compare with.
    const char* other = std::getenv("COLD_START_GAME");
    std::string binary = other != nullptr ? other : GAME_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // No one listens to a benchmark: the null sound device and the off-screen video driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        if (std::freopen("/dev/null", "w", stdout) == nullptr ||
            std::freopen("/dev/null", "w", stderr) == nullptr) {
            _exit(126);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    rusage usage{};
    int status = 0;
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
        const auto seconds = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
        };
        run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

void Report(benchmark::State& state, const std::vector<std::string>& args, const char* what) {
    // A throwaway store, so that no run reads or writes the player's own progress.
    char pattern[] = "/tmp/cold-start-XXXXXX";
    const std::string folder = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    std::vector<std::string> withStore = args;
    withStore.push_back("--store");
    withStore.push_back(folder + "/store.db");
    std::vector<double> seconds;
    std::vector<double> cpu;
    double peak = 0.0;
    bool failed = false;
    for (auto _ : state) {
        for (int i = 0; i < cRuns; ++i) {
            const Run run = RunGame(withStore);
            failed = failed || run.status != 0;
            seconds.push_back(run.seconds);
            cpu.push_back(run.cpuSeconds);
            peak = std::max(peak, run.peakMiB);
        }
    }
    std::remove((folder + "/store.db").c_str());
    rmdir(folder.c_str());
    if (failed) {
        state.SkipWithError("the game did not exit cleanly");
        return;
    }
    std::sort(seconds.begin(), seconds.end());
    std::sort(cpu.begin(), cpu.end());
    const double median = seconds[seconds.size() / 2];
    const double cpuMedian = cpu[cpu.size() / 2];
    state.counters["median_s"] = median;
    state.counters["slowest_s"] = seconds.back();
    state.counters["peak_mib"] = peak;
    state.counters["cpu_median_s"] = cpuMedian;
    std::printf(
        "cold start, %s: median %.3f s, slowest %.3f s of %d runs (CPU of all its threads: median %.3f "
        "s); peak memory %.0f MiB\n",
        what, median, seconds.back(), cRuns, cpuMedian, peak);
    std::fflush(stdout);
}

void City(benchmark::State& state) {
    Report(state, {"--headless", "--scene", "FreeRoam 2", "--frames", "1"},
           "to the city's first drawn frame");
}

void Default(benchmark::State& state) {
    Report(state, {"--headless", "--frames", "120"}, "the default start, 120 frames drawn");
}

} // namespace

BENCHMARK(City)->Name("ColdStart/City")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Default)->Name("ColdStart/Default")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

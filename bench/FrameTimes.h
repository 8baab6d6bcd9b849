// Frame times of an engine run: wall and thread-CPU samples with their mean and 99th percentile.
#pragma once

#include "engine/platform/Engine.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
#include <time.h>
#include <vector>

namespace bench {

/// Milliseconds per frame over a run of frames, by the wall clock and by this thread's CPU time (which
/// leaves out the time a shared machine gave to other processes).
class FrameTimes {
public:
    /// The mean and 99th percentile of one kind of sample, in milliseconds.
    struct Summary {
        double mean = 0.0;
        double p99 = 0.0;
    };

    static double Milliseconds(std::chrono::steady_clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    }

    /// CPU time this thread has used so far, in milliseconds.
    static double ThreadMilliseconds() { return ClockMilliseconds(CLOCK_THREAD_CPUTIME_ID); }
    /// CPU time all of the process's threads (a software rasteriser's workers too) have used so far.
    static double ProcessMilliseconds() { return ClockMilliseconds(CLOCK_PROCESS_CPUTIME_ID); }
    static double ClockMilliseconds(clockid_t clock) {
        timespec now{};
        clock_gettime(clock, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
    }

    /// Times `frames` engine frames of `dt` seconds each, replacing the samples of an earlier run;
    /// `between` runs untimed after each frame.
    void Measure(eng::Engine& engine, int frames, float dt, const std::function<void()>& between = {}) {
        mWall.clear();
        mCpu.clear();
        mWall.reserve(static_cast<size_t>(frames));
        mCpu.reserve(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadMilliseconds();
            engine.Frame(dt);
            mCpu.push_back(ThreadMilliseconds() - cpuStart);
            mWall.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
            if (between) {
                between();
            }
        }
    }

    Summary Wall() const { return Summarise(mWall); }
    Summary Cpu() const { return Summarise(mCpu); }

private:
    static Summary Summarise(std::vector<double> samples) {
        if (samples.empty()) {
            return {};
        }
        const double mean =
            std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
        std::sort(samples.begin(), samples.end());
        return {mean, samples[samples.size() * 99 / 100]};
    }

    std::vector<double> mWall;
    std::vector<double> mCpu;
};

} // namespace bench

// Frame times of an engine run: the samples and their mean and 99th percentile, for the benchmarks.
#pragma once

#include "engine/platform/Engine.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

namespace bench {

/// Milliseconds of wall time per frame over a run of frames.
class FrameTimes {
public:
    static double Milliseconds(std::chrono::steady_clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    }

    /// Times `frames` engine frames of `dt` seconds each, replacing the samples of an earlier run.
    void Measure(eng::Engine& engine, int frames, float dt) {
        mSamples.clear();
        mSamples.reserve(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine.Frame(dt);
            mSamples.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        }
    }

    double Mean() const {
        return mSamples.empty() ? 0.0
                                : std::accumulate(mSamples.begin(), mSamples.end(), 0.0) /
                                      static_cast<double>(mSamples.size());
    }

    double P99() const {
        if (mSamples.empty()) {
            return 0.0;
        }
        std::vector<double> sorted = mSamples;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() * 99 / 100];
    }

private:
    std::vector<double> mSamples;
};

} // namespace bench

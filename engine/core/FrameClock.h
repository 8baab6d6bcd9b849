// Turns real frame times into a clamped game delta and a whole number of fixed steps.
#pragma once

namespace eng {

/// The fixed-step accumulator of the frame loop.
///
/// Inputs:  the real seconds since the previous frame, the time scale, the fixed step.
/// State:   game seconds not yet consumed by fixed steps.
/// Outputs: the clamped real delta, the scaled delta, how many fixed steps to run now, and the
///          fraction of a step left over (for interpolating bodies between physics states).
class FrameClock {
public:
    /// Longest frame the game simulates; a longer stall is treated as this long.
    static constexpr float cMaxDelta = 0.333f;
    /// Most fixed steps one frame may run (0.333 s of 0.02 s steps, plus rounding).
    static constexpr int cMaxStepsPerFrame = 17;

    struct Tick {
        float unscaledDelta = 0.0f;
        float scaledDelta = 0.0f;
        int fixedSteps = 0;
        float interpolation = 0.0f;
    };

    /// Advances by `realSeconds`; negative or absurd inputs count as 0 or the clamp.
    Tick Advance(float realSeconds, float timeScale, float fixedStep);
    float Accumulated() const { return mAccumulator; }
    void Reset() { mAccumulator = 0.0f; }

private:
    float mAccumulator = 0.0f;
};

} // namespace eng

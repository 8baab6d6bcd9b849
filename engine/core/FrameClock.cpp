/*
 * Banks scaled frame time and pays it out in whole fixed steps, carrying the rest to the next
 * frame. With a 0.02 s step, a 0.05 s frame gives two steps and an interpolation of 0.5.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace eng {

FrameClock::Tick FrameClock::Advance(float realSeconds, float timeScale, float fixedStep) {
    Tick tick;
    if (!std::isfinite(realSeconds) || realSeconds < 0.0f) {
        realSeconds = 0.0f;
    }
    tick.unscaledDelta = std::min(realSeconds, cMaxDelta);
    tick.scaledDelta = tick.unscaledDelta * std::max(0.0f, timeScale);
    if (fixedStep <= 0.0f) {
        return tick;
    }
    mAccumulator += tick.scaledDelta;
    // Float error would otherwise drop a step when a frame is exactly one step long.
    const float epsilon = fixedStep * 1e-4f;
    while (mAccumulator + epsilon >= fixedStep && tick.fixedSteps < cMaxStepsPerFrame) {
        mAccumulator -= fixedStep;
        ++tick.fixedSteps;
    }
    if (tick.fixedSteps == cMaxStepsPerFrame) {
        // After a capped frame at most one step of backlog survives, so lag cannot pile up.
        mAccumulator = std::min(mAccumulator, fixedStep);
    }
    // The tolerance can leave a tiny negative remainder.
    mAccumulator = std::max(0.0f, mAccumulator);
    tick.interpolation = std::clamp(mAccumulator / fixedStep, 0.0f, 1.0f);
    return tick;
}

} // namespace eng

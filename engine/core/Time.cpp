/*
 * Advances and resets the static clocks. BeginFrame expects a delta the caller has already scaled,
 * and sums in double so that small steps still count in long runs.
 */
#include "engine/core/Time.h"

namespace eng {

void Time::BeginFrame(float unscaledDelta, float scaledDelta) {
    sUnscaledDeltaTime = unscaledDelta;
    sDeltaTime = scaledDelta;
    sUnscaledTime += unscaledDelta;
    sTime += scaledDelta;
    ++sFrameCount;
}

void Time::Reset() {
    sDeltaTime = 0.0f;
    sUnscaledDeltaTime = 0.0f;
    sFixedDeltaTime = 0.02f;
    sTimeScale = 1.0f;
    sTime = 0.0;
    sUnscaledTime = 0.0;
    sFrameCount = 0;
    sInterpolation = 0.0f;
    sInFixedStep = false;
}

} // namespace eng

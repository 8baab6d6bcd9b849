// Game time: scaled and unscaled frame deltas, the fixed step and the frame count.
#pragma once

namespace eng {

/// Process-wide clock values, written by the frame loop and read by components.
class Time {
public:
    /// Seconds of game time this frame (the fixed step inside FixedUpdate); 0 while the time scale is 0.
    static float DeltaTime() { return sInFixedStep ? sFixedDeltaTime : sDeltaTime; }
    /// Real seconds this frame, after the 0.333 s clamp, ignoring the time scale.
    static float UnscaledDeltaTime() { return sUnscaledDeltaTime; }
    /// The fixed step in seconds of game time (0.02).
    static float FixedDeltaTime() { return sFixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds) { sFixedDeltaTime = seconds; }
    static float TimeScale() { return sTimeScale; }
    /// Sets the time scale; 0 stops game time, fixed steps and physics. Negative values are taken as 0.
    static void SetTimeScale(float scale) { sTimeScale = scale < 0.0f ? 0.0f : scale; }
    /// Game seconds since start-up.
    static float TimeSinceStart() { return static_cast<float>(sTime); }
    /// Real seconds since start-up.
    static float RealtimeSinceStartup() { return static_cast<float>(sUnscaledTime); }
    /// Frames begun since start-up.
    static int FrameCount() { return sFrameCount; }
    /// Fraction of a fixed step between the last physics state and now, for interpolated rendering.
    static float FixedInterpolation() { return sInterpolation; }
    /// True while FixedUpdate hooks and the physics step run.
    static bool InFixedStep() { return sInFixedStep; }

    /// Called by the frame loop at the start of a frame.
    static void BeginFrame(float unscaledDelta, float scaledDelta);
    static void SetInFixedStep(bool inStep) { sInFixedStep = inStep; }
    static void SetInterpolation(float fraction) { sInterpolation = fraction; }
    /// Restores the start-up state (tests, new runs).
    static void Reset();

private:
    static inline float sDeltaTime = 0.0f;
    static inline float sUnscaledDeltaTime = 0.0f;
    static inline float sFixedDeltaTime = 0.02f;
    static inline float sTimeScale = 1.0f;
    static inline double sTime = 0.0;
    static inline double sUnscaledTime = 0.0;
    static inline int sFrameCount = 0;
    static inline float sInterpolation = 0.0f;
    static inline bool sInFixedStep = false;
};

} // namespace eng

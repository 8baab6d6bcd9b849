// The frame: every subsystem stepped in the fixed order the game logic relies on.
#pragma once

#include "engine/core/FrameClock.h"

namespace eng {

/// Runs frames of the active scene. One instance per process; the app and the tests drive it.
class Engine {
public:
    /// Registers the engine's own values (Time.*) in the registry.
    Engine();
    /// Runs one frame of `realSeconds` of real time (clamped to 0.333 s).
    void Frame(float realSeconds);
    /// Restores time, the clock and shared flags to their start-up values (new runs, tests).
    void ResetForNewRun();
    FrameClock& Clock() { return mClock; }

private:
    FrameClock mClock;
};

} // namespace eng

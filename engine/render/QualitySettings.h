// The three graphics quality levels, vertical sync and the frame-rate target.
#pragma once

#include <string>
#include <vector>

namespace eng {

/// What one quality level turns on.
struct QualityLevel {
    std::string name;
    bool shadows = false;
    /// Side of the square shadow map in texels.
    int shadowResolution = 0;
    /// Metres from the camera within which shadows are drawn.
    float shadowDistance = 0.0f;
    /// Cameras never draw further than this, whatever their far plane.
    float drawDistance = 1000.0f;
    /// Scales every particle system's emission, 0..1.
    float particleDensity = 1.0f;
    /// Four filtered shadow lookups per pixel instead of one: softer edges at a cost.
    bool softShadows = false;
};

/// Process-wide quality state: level 0 (lowest) to 2 (highest), vertical sync 0..2, target frame rate.
class QualitySettings {
public:
    static int LevelCount() { return static_cast<int>(Levels().size()); }
    /// The definition of every level, lowest first.
    static const std::vector<QualityLevel>& Levels();
    static std::vector<std::string> Names();

    static int GetQualityLevel() { return sLevel; }
    /// Selects a level (clamped to 0..2). Expensive changes (shadow map reallocation) happen at the next
    /// drawn frame either way; the flag is kept for callers that distinguish the two.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const QualityLevel& Current() { return Levels()[static_cast<size_t>(sLevel)]; }

    /// Swap interval: 0 (off), 1 (every refresh) or 2 (every second refresh); applied at the next swap.
    static int VSyncCount() { return sVSyncCount; }
    static void SetVSyncCount(int count);
    /// Frames per second the app paces itself to when vertical sync is off; -1 for no limit.
    static int TargetFrameRate() { return sTargetFrameRate; }
    static void SetTargetFrameRate(int fps) { sTargetFrameRate = fps; }

    /// Restores the start-up values (tests, new runs).
    static void Reset();

private:
    static constexpr int cDefaultLevel = 2;
    static inline int sLevel = cDefaultLevel;
    static inline int sVSyncCount = 1;
    static inline int sTargetFrameRate = -1;
};

} // namespace eng

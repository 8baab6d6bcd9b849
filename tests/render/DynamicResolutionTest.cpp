// The 3D view's resolution against runs of measured frame times.
#include "engine/render/DynamicResolution.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float cBudget = 1.0f / 50.0f;

struct Run {
    float seconds;
    int frames;
};

// Runs feed the same object in order, so a later run starts from the state the earlier one left;
// only the final scale is returned.
float Play(eng::DynamicResolution& resolution, const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        for (int i = 0; i < run.frames; ++i) {
            resolution.Update(run.seconds);
        }
    }
    return resolution.Scale();
}

struct Case {
    const char* what;
    std::vector<Run> runs;
    // Inclusive bounds on the final scale, widened by 1e-4 when checked to absorb float rounding.
    float low;
    float high;
};

TEST(DynamicResolutionTest, FollowsTheFrameTimesBetweenTheFloorAndFullResolution) {
    // The last two rows differ only in calm time: 200 frames (about 3.3 s) must still leave 0.9,
    // while 2000 (about 33 s) must regain 1.0.
    const std::vector<Case> cases = {
        {"a display's own pace keeps full resolution", {{1.0f / 60.0f, 600}}, 1.0f, 1.0f},
        {"a short run of slow frames lowers it one step", {{1.0f / 30.0f, 25}}, 0.9f, 0.9f},
        {"slow frames go on down to the floor and no further", {{1.0f / 10.0f, 2000}}, 0.4f, 0.4f},
        {"stalls (a hidden page) are no drawing cost", {{2.0f, 300}}, 1.0f, 1.0f},
        {"calm frames after a drop win the resolution back",
         {{1.0f / 30.0f, 25}, {1.0f / 60.0f, 2000}},
         1.0f,
         1.0f},
        {"a size too big for the device is not tried at once again",
         {{1.0f / 30.0f, 25}, {1.0f / 60.0f, 200}},
         0.9f,
         0.9f},
    };
    for (const Case& c : cases) {
        // Built anew for each case so no timing history carries over.
        eng::DynamicResolution resolution(0.4f, cBudget);
        const float scale = Play(resolution, c.runs);
        EXPECT_GE(scale, c.low - 1e-4f) << c.what;
        EXPECT_LE(scale, c.high + 1e-4f) << c.what;
    }
}

TEST(DynamicResolutionTest, ARaisedFloorLiftsTheScaleWithIt) {
    eng::DynamicResolution resolution(0.3f, cBudget);
    EXPECT_NEAR(Play(resolution, {{1.0f / 10.0f, 2000}}), 0.3f, 1e-4f);
    // No Update follows, so the new floor must lift the scale at once.
    resolution.SetFloor(0.6f);
    EXPECT_NEAR(resolution.Scale(), 0.6f, 1e-4f);
}

} // namespace

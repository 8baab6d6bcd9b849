// The 3D view's resolution, lowered and raised with the measured frame times while the HUD stays sharp.
#pragma once

namespace eng {

/// Chooses the share of the screen's resolution the 3D view is drawn at, between a floor and 1 (the
/// device's full pixel ratio). Frames slower than the budget lower it step by step; a long run of frames
/// well inside the budget raises it again.
class DynamicResolution {
public:
    /// `floorScale` is the lowest share (0 < floorScale <= 1); `budgetSeconds` the frame time aimed at.
    DynamicResolution(float floorScale, float budgetSeconds);

    /// Feeds one frame's real duration in seconds; returns the scale for the next frame.
    float Update(float frameSeconds);
    float Scale() const { return mScale; }
    /// Moves the floor (a new screen density); the scale is kept within it.
    void SetFloor(float floorScale);

private:
    float mFloor;
    float mBudget;
    float mScale = 1.0f;
    /// Average frame time of the recent frames, and how many frames it has seen since the last change.
    float mAverage = 0.0f;
    int mFrames = 0;
    /// Frames in a row well inside the budget, and how many of them a raise needs.
    int mCalmFrames = 0;
    int mRaiseWait;
};

} // namespace eng

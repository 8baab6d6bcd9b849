#include "engine/render/DynamicResolution.h"

#include <algorithm>

namespace eng {

namespace {

// Each change is a tenth of the full resolution, so a step is seen as softer, not as a jump.
constexpr float cStep = 0.1f;
// Frames measured after a change before the next one: the new size needs a few frames to show its cost.
constexpr int cSettleFrames = 20;
// Raising first waits for about two seconds of calm at 60 frames per second, and twice as long after each
// lowering (up to about 16 s), so that a size too big for the device is not tried over and over.
constexpr int cFirstRaiseWait = 120;
constexpr int cLongestRaiseWait = 960;
constexpr float cTooSlow = 1.15f;
constexpr float cCalm = 0.9f;
// A frame longer than this was a stall (a hidden page, a garbage collection), not drawing cost.
constexpr float cStallSeconds = 0.25f;

} // namespace

DynamicResolution::DynamicResolution(float floorScale, float budgetSeconds)
    : mFloor(std::clamp(floorScale, 0.05f, 1.0f)), mBudget(budgetSeconds), mRaiseWait(cFirstRaiseWait) {}

void DynamicResolution::SetFloor(float floorScale) {
    mFloor = std::clamp(floorScale, 0.05f, 1.0f);
    mScale = std::max(mScale, mFloor);
}

float DynamicResolution::Update(float frameSeconds) {
    if (frameSeconds <= 0.0f || frameSeconds > cStallSeconds) {
        return mScale;
    }
    mAverage = mFrames == 0 ? frameSeconds : mAverage + (frameSeconds - mAverage) * 0.1f;
    ++mFrames;
    if (mFrames < cSettleFrames) {
        return mScale;
    }
    if (mAverage > mBudget * cTooSlow && mScale > mFloor) {
        mScale = std::max(mFloor, mScale - cStep);
        mFrames = 0;
        mCalmFrames = 0;
        mRaiseWait = std::min(cLongestRaiseWait, mRaiseWait * 2);
        return mScale;
    }
    mCalmFrames = mAverage < mBudget * cCalm ? mCalmFrames + 1 : 0;
    if (mCalmFrames >= mRaiseWait && mScale < 1.0f) {
        mScale = std::min(1.0f, mScale + cStep);
        mFrames = 0;
        mCalmFrames = 0;
    }
    return mScale;
}

} // namespace eng

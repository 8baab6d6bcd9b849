/*
 * Runs one simulated rewarded video at a time as a countdown and hands out its result later. Show
 * either starts the countdown or queues a failure; Skip and an expired countdown both go through
 * Finish, which queues the result. Update is the one place that calls callbacks, so it has to run
 * every frame for any result to arrive.
 */
#include "engine/kits/AdService.h"

#include "engine/core/Registry.h"

#include <algorithm>
#include <cctype>

namespace eng {

AdService& AdService::Instance() {
    static AdService service;
    return service;
}

void AdService::Initialize(const std::string& gameId, bool testMode) {
    const bool valid = gameId.size() == 7 && std::all_of(gameId.begin(), gameId.end(),
                                                         [](unsigned char c) { return std::isdigit(c); });
    // A bad identifier also takes down a service that was already up.
    mInitialized = valid;
    mTestMode = valid && testMode;
}

bool AdService::IsReady(const std::string& placement) const {
    return mInitialized && mFill && !mShowing && placement == cRewardedPlacement;
}

void AdService::Show(const std::string& placement, AdShowOptions options) {
    // Also catches a Show during a running video, which keeps its own countdown and callback.
    if (!IsReady(placement)) {
        mPending.push_back({AdResult::Failed, std::move(options.resultCallback)});
        return;
    }
    mShowing = true;
    mSecondsLeft = mVideoSeconds;
    mCallback = std::move(options.resultCallback);
}

void AdService::Skip() {
    if (mShowing) {
        Finish(AdResult::Skipped);
    }
}

void AdService::Finish(AdResult result) {
    mShowing = false;
    mSecondsLeft = 0.0f;
    mPending.push_back({result, std::move(mCallback)});
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    mCallback = nullptr;
}

void AdService::Update(float unscaledSeconds) {
    if (mShowing) {
        // With 5 seconds and steps of 2, the rest goes 3, 1, -1 and the video finishes on the
        // third Update. Its result is queued before the swap below, so it is delivered in that
        // same call.
        mSecondsLeft -= unscaledSeconds;
        if (mSecondsLeft <= 0.0f) {
            Finish(AdResult::Finished);
        }
    }
    // A callback may show another video; its result waits for the next Update.
    std::vector<Pending> due;
    due.swap(mPending);
    for (Pending& pending : due) {
        if (pending.callback) {
            pending.callback(pending.result);
        }
    }
}

void AdService::Reset() {
    mInitialized = false;
    mTestMode = false;
    mFill = true;
    mShowing = false;
    mVideoSeconds = 5.0f;
    mSecondsLeft = 0.0f;
    mCallback = nullptr;
    // Results still waiting are dropped without calling their callbacks.
    mPending.clear();
}

void AdService::RegisterValues() {
    Registry& registry = Registry::Instance();
    registry.Computed(
        "Ads.available", [] { return Value::Bool(Instance().FillAvailable()); },
        [](const Value& v) {
            const auto on = v.AsNumber();
            // A value that does not read as a number is refused and leaves the fill setting alone;
            // any number but 0 turns it on.
            if (!on) {
                return false;
            }
            Instance().SetFillAvailable(*on != 0.0);
            return true;
        });
    registry.Computed("Ads.showing", [] { return Value::Bool(Instance().IsShowing()); });
    registry.Computed("Ads.secondsLeft", [] { return Value::Float(Instance().SecondsLeft()); });
}

} // namespace eng

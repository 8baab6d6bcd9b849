// The rewarded-video service, in its test mode: readiness per placement, a timed test video, results.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

/// How a shown video ended.
enum class AdResult { Failed, Skipped, Finished };

/// What Show needs besides the placement.
struct AdShowOptions {
    /// Called on the main thread, from Update, once per Show.
    std::function<void(AdResult)> resultCallback;
};

/// The advertising service the game talks to. In test mode a "video" is a countdown of VideoSeconds()
/// that the player may skip; results always arrive through Update, on the main thread, never inside Show.
class AdService {
public:
    static AdService& Instance();

    /// Starts the service; the game identifier must be seven decimal digits or the service stays down
    /// (never ready).
    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return mInitialized; }
    bool IsTestMode() const { return mTestMode; }
    /// True when the service is up, has fill, knows the placement and is not already showing a video.
    bool IsReady(const std::string& placement) const;
    /// Plays the placement; when it is not ready the callback gets Failed at the next Update.
    void Show(const std::string& placement, AdShowOptions options);
    bool IsShowing() const { return mShowing; }
    /// Seconds left of the video being shown (0 when none).
    float SecondsLeft() const { return mShowing ? mSecondsLeft : 0.0f; }
    /// The player pressed the video's skip button.
    void Skip();
    /// Advances the video by real (unscaled) seconds and delivers finished results.
    void Update(float unscaledSeconds);

    /// A setting: without fill no placement is ever ready (to exercise the game's "no ads" path).
    void SetFillAvailable(bool available) { mFill = available; }
    bool FillAvailable() const { return mFill; }
    void SetVideoSeconds(float seconds) { mVideoSeconds = seconds > 0.0f ? seconds : 0.1f; }
    float VideoSeconds() const { return mVideoSeconds; }
    /// Back to a service that was never initialised (new run, tests).
    void Reset();
    /// "Ads.available" (read/write), "Ads.showing", "Ads.secondsLeft".
    static void RegisterValues();

    static constexpr const char* cRewardedPlacement = "rewardedVideo";

private:
    AdService() = default;
    struct Pending {
        AdResult result;
        std::function<void(AdResult)> callback;
    };
    void Finish(AdResult result);

    bool mInitialized = false;
    bool mTestMode = false;
    bool mFill = true;
    bool mShowing = false;
    float mVideoSeconds = 5.0f;
    float mSecondsLeft = 0.0f;
    std::function<void(AdResult)> mCallback;
    std::vector<Pending> mPending;
};

} // namespace eng

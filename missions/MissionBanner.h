// The ribbon across the screen that says how a mission ended: the reward counting up, or why it failed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class GameObject;
class Text;
} // namespace eng

namespace game {

/// Watches the mission chain. When it advances, `Banner` shows the mission message's first line as its
/// title and the money the mission paid counting up from $0 in `Detail`, with any further line of the
/// message under it; when a mission fails, the failure message, the reason (the clock ran out, or the
/// target shoot ended early) and how to try again. The message line itself gives way to the banner,
/// which stays `cSeconds`.
class MissionBanner : public eng::Component {
public:
    eng::Ref<eng::Text> GameText;
    eng::Ref<eng::GameObject> Banner;
    eng::Ref<eng::Text> Title;
    eng::Ref<eng::Text> Detail;
    /// What the banner says now (scenarios read them): whether it tells a success, the reward it counts
    /// to, the amount shown, and the reason of a failure.
    bool Success = false;
    int Reward = 0;
    int ShownReward = 0;
    std::string Reason;
    float Timer = 0.0f;

    static constexpr float cSeconds = 3.5f;
    static constexpr float cCountSeconds = 1.2f;
    /// The way back into a failed mission, said under its reason.
    static constexpr const char* cRetry = "Walk into the red marker to try again.";

    void Start() override;
    void LateUpdate() override;

    static void Register();

private:
    void ShowSuccess(const std::string& message, int reward);
    void ShowFailure();
    void WriteDetail();

    int mMission = 0;
    int mCoins = 0;
    bool mRunning = false;
    float mLastTime = 0.0f;
    bool mCovering = false;
    std::string mMessage;
    std::string mExtra;
};

} // namespace game

#include "missions/MissionBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "flags/CompleteMissions.h"
#include "flags/GUIControls.h"

#include <cmath>

namespace game {

namespace {

constexpr eng::UiColor cSuccessColour{1.0f, 0.82f, 0.3f, 1.0f};
constexpr eng::UiColor cFailureColour{1.0f, 0.42f, 0.36f, 1.0f};
constexpr const char* cFailed = "Didn't complete mission.";

} // namespace

void MissionBanner::Start() {
    mMission = flags::CompleteMissions::CurrentMission;
    mCoins = flags::GUIControls::TotalCoins;
    mRunning = flags::CompleteMissions::MissionsCompleting;
    if (eng::GameObject* banner = Banner.Get()) {
        banner->SetActive(false);
    }
}

void MissionBanner::LateUpdate() {
    const int mission = flags::CompleteMissions::CurrentMission;
    const int coins = flags::GUIControls::TotalCoins;
    const bool running = flags::CompleteMissions::MissionsCompleting;
    const eng::Text* text = GameText.Get();
    const std::string message = text != nullptr ? text->GetText() : std::string();
    // Start-up and the start screen load the progress; only what happens in play is told.
    const bool playing = !flags::GUIControls::StartScreenShown;
    if (playing && mission > mMission) {
        ShowSuccess(message, coins - mCoins);
    } else if (playing && mRunning && !running && message == cFailed && text->Enabled()) {
        // The target shoot ends a mission by emptying its clock at once; otherwise the time ran out.
        const bool shootEnded = flags::CompleteMissions::CurrentMissionInt == 4.0f && mLastTime > 1.0f;
        Reason = shootEnded ? "The target shoot ended before level 5." : "Time ran out.";
        ShowFailure();
    }
    mMission = mission;
    mCoins = coins;
    mRunning = running;
    mLastTime = flags::CompleteMissions::MissionTime;

    eng::GameObject* banner = Banner.Get();
    if (banner == nullptr || Timer <= 0.0f) {
        return;
    }
    Timer -= eng::Time::DeltaTime();
    if (Success) {
        const float shownFor = cSeconds - Timer;
        const float share = eng::Mathf::Clamp01(shownFor / cCountSeconds);
        // Eased so the count slows into its last figures.
        const float eased = 1.0f - (1.0f - share) * (1.0f - share);
        ShownReward = static_cast<int>(std::lround(static_cast<float>(Reward) * eased));
        WriteDetail();
    }
    // The message line gives way to the banner: faded out, not switched off, so its timing and whoever
    // listens to it are left as they are.
    eng::Text* line = GameText.Get();
    const bool covered = Timer > 0.0f && line != nullptr && line->GetText() == mMessage;
    if (line != nullptr && (covered || mCovering)) {
        line->SetTint(covered ? eng::UiColor::Clear() : eng::UiColor::White());
    }
    mCovering = covered;
    if (Timer <= 0.0f) {
        banner->SetActive(false);
    }
}

void MissionBanner::ShowSuccess(const std::string& message, int reward) {
    Success = true;
    Reward = reward;
    ShownReward = 0;
    Reason.clear();
    mMessage = message;
    // The title is the message up to its first "!"; an amount after it is what the count shows, and any
    // words after that (what a save kept) stay under the count.
    const size_t bang = message.find('!');
    const std::string title = message.substr(0, bang == std::string::npos ? message.size() : bang + 1);
    std::string rest = bang == std::string::npos ? std::string() : message.substr(bang + 1);
    const auto trim = [](std::string& text) {
        const size_t first = text.find_first_not_of(" \n");
        text = first == std::string::npos ? std::string() : text.substr(first);
    };
    trim(rest);
    if (rest.rfind("+$", 0) == 0) {
        const size_t end = rest.find(' ');
        rest = end == std::string::npos ? std::string() : rest.substr(end);
        trim(rest);
    }
    mExtra = rest == "!" ? std::string() : rest;
    if (Title != nullptr) {
        Title->SetText(title);
        Title->SetColor(cSuccessColour);
    }
    WriteDetail();
    Timer = cSeconds;
    if (eng::GameObject* banner = Banner.Get()) {
        banner->SetActive(true);
    }
}

void MissionBanner::ShowFailure() {
    Success = false;
    Reward = 0;
    ShownReward = 0;
    mMessage = cFailed;
    mExtra.clear();
    if (Title != nullptr) {
        Title->SetText(cFailed);
        Title->SetColor(cFailureColour);
    }
    if (Detail != nullptr) {
        Detail->SetText(Reason + "\n" + cRetry);
    }
    Timer = cSeconds;
    if (eng::GameObject* banner = Banner.Get()) {
        banner->SetActive(true);
    }
}

void MissionBanner::WriteDetail() {
    if (Detail == nullptr) {
        return;
    }
    std::string detail = Reward > 0 ? "+$" + std::to_string(ShownReward) : std::string();
    if (!mExtra.empty()) {
        detail += detail.empty() ? mExtra : "\n" + mExtra;
    }
    Detail->SetText(detail);
}

void MissionBanner::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("MissionBanner", "Success", &MissionBanner::Success);
    registry.Field("MissionBanner", "Reward", &MissionBanner::Reward);
    registry.Field("MissionBanner", "ShownReward", &MissionBanner::ShownReward);
    registry.Field("MissionBanner", "Reason", &MissionBanner::Reason);
}

} // namespace game

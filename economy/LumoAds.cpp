/*
 * Plays a rewarded video on request and turns its result into coins and a short label.
 * ShowRewardedAd hands the service a callback and raises ShowRewardedVideo; HandleAdResult lowers
 * that flag again, so a repeated Finished or Skipped result neither pays nor shows anything.
 * ShowMessage starts a 1.5 s countdown, which Update runs down before it hides the label.
 */
#include "economy/LumoAds.h"

#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/platform/Store.h"
#include "engine/ui/Text.h"
#include "flags/GUIControls.h"

namespace game {

void LumoAds::Awake() {
    RewardedVideo = this;
}

void LumoAds::Start() {
    eng::AdService::Instance().Initialize(GameId, true);
}

void LumoAds::ShowRewardedAd() {
    eng::AdService& service = eng::AdService::Instance();
    if (!service.IsReady(eng::AdService::cRewardedPlacement)) {
        return;
    }
    eng::Ref<LumoAds> self = this;
    service.Show(eng::AdService::cRewardedPlacement, {[self](eng::AdResult result) {
                     // The scene may have been reloaded while the video played.
                     if (self != nullptr) {
                         self->HandleAdResult(result);
                     }
                 }});
    eng::Store& store = eng::Store::Instance();
    // Counts the request and not the result, so a skipped or failed video is in the total too.
    store.SetInt("TotalAds", eng::Mathf::SaturatingAdd(store.GetInt("TotalAds"), 1));
    ShowRewardedVideo = true;
}

void LumoAds::ShowMessage(const std::string& text) {
    if (LumoAdsText != nullptr) {
        LumoAdsText->SetEnabled(true);
        LumoAdsText->SetText(text);
    }
    LumoAdsTextTimer = 1.5f;
    StartTextTimer = true;
}

void LumoAds::HandleAdResult(eng::AdResult result) {
    switch (result) {
    case eng::AdResult::Finished:
        if (!ShowRewardedVideo) {
            return;
        }
        flags::GUIControls::TotalCoins = eng::Mathf::SaturatingAdd(flags::GUIControls::TotalCoins, cReward);
        // The amount is written out here, so it has to change together with cReward.
        ShowMessage("+$5000");
        ShowRewardedVideo = false;
        break;
    case eng::AdResult::Skipped:
        if (!ShowRewardedVideo) {
            return;
        }
        ShowMessage("Don't skip the ad\nto earn the coins.");
        eng::Time::SetTimeScale(1.0f);
        ShowRewardedVideo = false;
        break;
    case eng::AdResult::Failed:
        ShowMessage("No ads available.\nTry again later.");
        eng::Time::SetTimeScale(1.0f);
        ShowRewardedVideo = false;
        break;
    }
}

void LumoAds::Update() {
    if (!StartTextTimer) {
        return;
    }
    // Unscaled time lets the message run out even while a dialog holds the time scale at 0.
    LumoAdsTextTimer -= eng::Time::UnscaledDeltaTime();
    if (LumoAdsTextTimer <= 0.0f) {
        if (LumoAdsText != nullptr) {
            LumoAdsText->SetEnabled(false);
        }
        StartTextTimer = false;
    }
}

void LumoAds::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Shared("LumoAds.RewardedVideo", RewardedVideo);
}

} // namespace game

// The game's side of rewarded videos: starts them and pays for the ones watched to the end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/kits/AdService.h"
#include "flags/LumoAds.h"

#include <string>

namespace eng {
class Text;
}

namespace game {

/// One per scene. Initialises the ad service at start-up, plays a rewarded video on request, pays 5000
/// for a finished one and shows a short result message.
class LumoAds : public eng::Component, public flags::LumoAds {
public:
    /// The result label.
    eng::Ref<eng::Text> LumoAdsText;

    /// The instance the controller reaches (set when the component is created).
    static inline eng::Ref<LumoAds> RewardedVideo;

    /// The ad service's game identifier (seven digits).
    static inline std::string GameId = "3456789";
    static constexpr int cReward = 5000;

    /// Plays a rewarded video when one is ready and counts it in the stored "TotalAds".
    void ShowRewardedAd();
    /// The service's result callback.
    void HandleAdResult(eng::AdResult result);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Register();

private:
    void ShowMessage(const std::string& text);
};

} // namespace game

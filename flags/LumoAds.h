// The shared flags of the rewarded video.
#pragma once

namespace game::flags {

/// Read and written across the game; `LumoAds` inherits them, and the registry lists each as
/// "LumoAds.NAME" with its load value.
struct LumoAds {
    static inline bool StartTextTimer = false;
    static inline float LumoAdsTextTimer = 1.5f;
    static inline bool ShowRewardedVideo = false;
};

} // namespace game::flags

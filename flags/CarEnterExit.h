// The shared flags of the player's zones: danger and bomb zones, the helicopter pad, the gun store.
#pragma once

#include "engine/core/Ref.h"

namespace eng {
class Transform;
} // namespace eng

namespace game::flags {

/// Read and written across the game; `CarEnterExit` inherits them, and the registry lists each as
/// "CarEnterExit.NAME" with its load value.
struct CarEnterExit {
    static inline bool InDangerZone = false;
    static inline bool InBombZone = false;
    static inline bool StartTextCountdown = false;
    static inline bool StartHelicopterText = false;
    static inline float HelicopterTextTimer = 3.0f;
    static inline bool HelicopterAreaEntered = false;
    static inline bool InGunStore = false;
    /// Raised and lowered by the controller during boarding and leaving (not the controller's flag).
    static inline bool EnterCar = false;
    static inline eng::Ref<eng::Transform> CarDoorHandle;
};

} // namespace game::flags

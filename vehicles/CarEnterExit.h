// The trigger zones around the player: cars, the helicopter pad, shops, the range and mission zones.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

/// The player's zone handler. Its shared flags tell the rest of the game where the player stands.
class CarEnterExit : public eng::Component {
public:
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

    static void Register();
};

} // namespace game

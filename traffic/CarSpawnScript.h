// The traffic spawner: keeps the streets around the player populated.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

/// The one spawner of the city. Its shared flags hold the live-car count and the traffic settings.
class CarSpawnScript : public eng::Component {
public:
    static inline eng::Ref<eng::Transform> Player;
    /// Live traffic cars; every removal path lowers it by one.
    static inline int TotalCars = 0;
    /// A copy of the stored "TotalCars" (a count of owned cars, not traffic).
    static inline int TotalCarsInt = 0;
    /// Seconds between spawns (the cars slider writes 2.8 minus its value).
    static inline float SpawnTimerFloat = 0.0f;
    static inline float CameraDistance = 0.0f;
    /// The mission sequence asks for the mission car.
    static inline bool SpawnCar5 = false;

    static void Register();
};

} // namespace game

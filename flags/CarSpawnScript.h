// The shared flags of the traffic spawner.
#pragma once

#include "engine/core/Ref.h"

namespace eng {
class Transform;
} // namespace eng

namespace game::flags {

/// Read and written across the game; `CarSpawnScript` inherits them, and the registry lists each as
/// "CarSpawnScript.NAME" with its load value.
struct CarSpawnScript {
    static inline eng::Ref<eng::Transform> Player;
    /// Live traffic cars; every removal path lowers it by one.
    static inline int TotalCars = 0;
    /// A copy of the stored "TotalCars" (a count of owned cars, not traffic).
    static inline int TotalCarsInt = 0;
    /// Seconds between spawns (the cars slider writes 2.8 minus its value).
    static inline float SpawnTimerFloat = 0.0f;
    /// A building closer than this to the camera does not hide a spot.
    static inline float CameraDistance = 0.0f;
    /// The mission sequence asks for the mission car.
    static inline bool SpawnCar5 = false;
};

} // namespace game::flags

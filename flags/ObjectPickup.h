// The shared flags of the mission pickups and finish points.
#pragma once

namespace game::flags {

/// Read and written across the game; `ObjectPickup` inherits them, and the registry lists each as
/// "ObjectPickup.NAME" with its load value.
struct ObjectPickup {
    static inline bool EnteredFinish = false;
    static inline bool StartPickupCountdown = false;
    static inline bool CanStartCompletionCountdown = false;
    static inline bool PickedUpBomb = false;
    static inline bool PickedUpBox1 = false;
    static inline bool PickedUpBox2 = false;
    static inline bool PickedUpBox3 = false;
    static inline bool EnteredM10FinishPoint = false;
    static inline bool PickedUpBox = false;
};

} // namespace game::flags

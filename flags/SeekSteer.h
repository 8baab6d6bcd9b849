// The shared flags of the traffic cars.
#pragma once

namespace game::flags {

/// Read and written across the game; `SeekSteer` inherits them, and the registry lists each as
/// "SeekSteer.NAME" with its load value.
struct SeekSteer {
    /// The distance update runs only while this is true.
    static inline bool CalculateDistance = false;
};

} // namespace game::flags

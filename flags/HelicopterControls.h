// The shared flags of the helicopter: rotors, missiles and its touch buttons.
#pragma once

#include <vector>

namespace game::flags {

/// Read and written across the game; `HelicopterControls` inherits them, and the registry lists each as
/// "HelicopterControls.NAME" with its load value.
struct HelicopterControls {
    /// Shared throttle in [0, 1]; kept across scene loads.
    static inline float rotor_Velocity = 0.0f;
    static inline bool main_Rotor_Active = true;
    static inline bool tail_Rotor_Active = true;
    /// The pitch axis in [-1, 1] as the player's bindings give it (the slide keys, the left stick across);
    /// it tips the helicopter across its nose.
    static inline float PitchInput = 0.0f;
    /// A pair of missiles has been asked for.
    static inline bool FiredMissles = false;
    /// Twelve entries once the helicopter has started (pairs of held / released per button); empty before.
    /// Not in the registry, which holds single values only.
    static inline std::vector<bool> ControlBools;
};

} // namespace game::flags

// The shared flags of the stunt zones.
#pragma once

namespace game::flags {

/// Read and written across the game; `StuntScript` inherits them, and the registry lists each as
/// "StuntScript.NAME" with its load value.
struct StuntScript {
    /// The player reached the stunt area during the stunt mission.
    static inline bool EnteredStunts = false;
    /// The stunt of the stunt mission was done.
    static inline bool DidComlpete = false;
};

} // namespace game::flags

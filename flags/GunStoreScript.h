// The shared flags of the shooting range.
#pragma once

namespace game::flags {

/// Read and written across the game; `GunStoreScript` inherits them, and the registry lists each as
/// "GunStoreScript.NAME" with its load value.
struct GunStoreScript {
    /// A range game is running.
    static inline bool TargetEntered = false;
    /// The targets slide and the clock runs; shots only score while it is set.
    static inline bool MoveTargets = false;
    /// Show the range's labels and the first banner.
    static inline bool ShowText = false;
    static inline int Score = 0;
    static inline int Level = 0;
};

} // namespace game::flags

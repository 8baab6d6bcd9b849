// The shared flags of the on-screen stick.
#pragma once

#include "engine/core/Vector3.h"

namespace game::flags {

/// Read and written across the game; `ControlScript` inherits them, and the registry lists each as
/// "ControlScript.NAME" with its load value.
struct ControlScript {
    static inline bool SetBool = false;
    static inline bool ResetControls = false;
    /// x sideways (right positive), y forward; length at most 1.
    static inline eng::Vector3 Input;
};

} // namespace game::flags

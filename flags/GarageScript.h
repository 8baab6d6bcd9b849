// The shared flags of the garage.
#pragma once

#include "engine/core/Vector3.h"

namespace game::flags {

/// Read and written across the game; `GarageScript` inherits them, and the registry lists each as
/// "GarageScript.NAME" with its load value.
struct GarageScript {
    /// Where the player is put inside, taken at start-up.
    static inline eng::Vector3 GarageEnterPointV3;
    static inline float GarageTextTime = 1.5f;
    static inline bool ShowGarageText = false;
};

} // namespace game::flags

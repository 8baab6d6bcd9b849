// The shared flags of the map camera.
#pragma once

namespace game::flags {

/// Read and written across the game; `CameraScript` inherits them, and the registry lists each as
/// "CameraScript.NAME" with its load value.
struct CameraScript {
    /// Index of the saved building's icon.
    static inline int BuildingInt = 0;
};

} // namespace game::flags

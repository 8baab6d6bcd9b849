// The shared flags of the drag area that turns the orbit camera.
#pragma once

namespace game::flags {

/// Read and written across the game; `CameraControls` inherits them, and the registry lists each as
/// "CameraControls.NAME" with its load value.
struct CameraControls {
    static inline float CameraX = 0.0f;
    static inline float CameraY = 0.0f;
    /// Drag speed factor (the camera-speed setting).
    static inline float CameraVelocity = 0.0f;
};

} // namespace game::flags
